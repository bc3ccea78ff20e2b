#pragma once
// Records of the small widgets the window layers build: a grid cell's display properties and the
// fields a combo box in a grid carries.
#include <QFont>

#include <cstdint>

// Display properties of one cell of the live-value grid.
struct TMyCellProperty {
    int32_t iCol = 0;
    int32_t iRow = 0;
    int32_t iBackColor = 0;
    int32_t iDefBackColor = 0;
    int32_t iOutOfRangeBackColor = 0;
    int32_t iTextAlignment = 0;
    int32_t iDataMode = 0;
    double dOutOfRange_Min = 0.0;
    double dOutOfRange_Max = 0.0;
    int32_t iPreDot = 0;
    int32_t iPostDot = 0;
    bool bEnabled = false;
    bool bVisible = false;
    QFont CellFont;
};

struct TMyCBoxFields {
    int32_t iRow = 0;  // grid row the combo box edits
};
