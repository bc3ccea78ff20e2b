#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableWidget;
class TCellChoice;

// The telegram page of the description settings frame: the telegrams of the maker's protocol and
// their items. Every edit goes into the record at once.
class TTeleDataPage : public QWidget
{
    Q_OBJECT
public:
    explicit TTeleDataPage(QWidget *parent = nullptr);

    // Fixed item lists of the three in-cell choices.
    void FillChoiceLists();
    // Binds the record and gives the grid its headings and widths.
    void Init(TIniDevice *pIniDev);
    // The telegram choice gets the record's telegram numbers; the first one is shown.
    void LoadTelegrams();

    void ShowSelTele();
    void SaveActTeleLine(int row);
    void SaveActTeleVisible();

    void Tele_StringGridSelectCell(int row, int column);
    void Tele_StringGridSetEditText(int row, int column);
    void FormatType_ComboBoxSelect();
    void TX83_TypeID_ComboBoxSelect();
    void TX83_UnitID_ComboBoxSelect();

    QComboBox *Tele_No_ComboBox;
    QLineEdit *Tele_Visible_Edit;
    QTableWidget *Tele_StringGrid;
    TCellChoice *FormatType_ComboBox;
    TCellChoice *TX83_TypeID_ComboBox;
    TCellChoice *TX83_UnitID_ComboBox;

private:
    // The German telegram the choice names, its English twin at the same position, or null.
    TVarekTelegramm *selectedTelegram(TVarekTelegramm **english = nullptr) const;
    void showRow(int row);
    void takeChoice(TCellChoice *choice, const QString &cellText);

    TIniDevice *m_device = nullptr;
};
