#pragma once
// Page geometry of a report: converts millimetres on the paper into pixels of the drawing
// device and back. The reports draw A4 portrait at 150 dots per inch (1240 x 1754 pixels) with
// 10 mm margins all round; vertical positions travel between the frame and the reports in mm
// from the top edge of the paper.

#include <cstdint>

class TUnitConv
{
public:
    enum TPdfPaperSize : uint8_t { psA4 = 0, psA5 = 1, psA3 = 2, psLetter = 3, psLegal = 4, psUserDefined = 5 };

    TUnitConv(int32_t iPixWidth, int32_t iPixHeight, TPdfPaperSize paperSize, bool bLandscape, int32_t iDpi);

    // Page size in mm by paper size and orientation; with a resolution above 0 the pixel size
    // follows from it, otherwise the pixel size given at creation stays.
    void CalcScaling();

    double GetHorMin_mm() const { return dRandXLinks; }
    double GetHorMax_mm() const { return dPWidth - dRandXRechts; }
    double GetVertMin_mm() const { return dRandYOben; }
    double GetVertMax_mm() const { return dPHeight - dRandYUnten; }
    int32_t GetHorMin_Pix() const;
    int32_t GetHorMax_Pix() const;
    int32_t Hor_mm2Pix(double mm) const;
    int32_t Vert_mm2Pix(double mm) const;

    int32_t iDotPerInch = 0;
    bool bQuerForm = false;
    int32_t iPWidth = 0;
    int32_t iPHeight = 0;
    double dPWidth = 0;
    double dPHeight = 0;
    double dRandXLinks = 10;
    double dRandXRechts = 10;
    double dRandYOben = 10;
    double dRandYUnten = 10;
    double dHorScale_Pix2mm = 0;
    double dVertScale_Pix2mm = 0;
    double dHorScale_mm2Pix = 0;
    double dVertScale_mm2Pix = 0;
    TPdfPaperSize PSize = psA4;
};

// The geometry every report draws on: A4 portrait at 150 dots per inch.
inline constexpr int32_t kReportDpi = 150;
TUnitConv ReportPageGeometry();
