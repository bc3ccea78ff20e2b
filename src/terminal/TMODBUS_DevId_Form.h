#pragma once
#include "core/TypesUnit.h"
#include "interpreter/ReaderCmd.h"

#include <QDialog>

#include <span>

class QPushButton;
class QTableWidget;

// The objects of the last Modbus device identification, one row per object id.
class TMODBUS_DevId_Form : public QDialog
{
    Q_OBJECT
public:
    // A header row, then one row per object id 00 to FF.
    static constexpr int kRows = MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS + 1;
    static constexpr int kColumns = 5;

    explicit TMODBUS_DevId_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    // Rows 1 to 255 from objects 0 to 254 (index = object id).
    void ShowObjects(std::span<const TModbusRTU_ReadDevId_ObjItem> objects);
    void ResetButtonClick();  // empties length and value columns

    QTableWidget *DevId_StringGrid;
    QPushButton *Ok_Button;
    QPushButton *Reset_Button;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCell(int row, int column, const QString &text);

protected:
    void changeEvent(QEvent *event) override;
};
