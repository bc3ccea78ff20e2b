#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class TIniDeviceList;
class TIniDeviceSettings_Frame;

// The description editor: picks a loaded description, edits a working copy of it in the settings
// frame and writes it to a file. The edits reach the loaded list at the next selection.
class TGenIniFile_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TGenIniFile_Form(TIniDeviceList &list, QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    // Rebuilds the tree of loaded descriptions; the frame and the working copy stay.
    void Init();
    void IniFiles_TreeViewClick();
    void Save_ButtonClick();
    void SaveCurrentSettings2LocIniDev();
    // 0, or the writer's error code.
    int32_t SaveCurrentSettings2File(const QString &sFileName, QString *sError = nullptr);
    static void CopyIniDev(const TIniDevice *pSrc, TIniDevice *pDest);

    const TIniDevice &LocIniDev() const { return m_locIniDev; }
    // Position in the loaded list of the description loaded last; -1 for none.
    int pLastSelIniDev() const { return m_lastSel; }

    QTreeWidget *IniFiles_TreeView;
    QLabel *ActDevice_Label;
    TIniDeviceSettings_Frame *IniDeviceSettings_Frame1;
    QPushButton *Save_Button;

private:
    void FormCreate();

    TIniDeviceList &m_list;
    TIniDevice m_locIniDev;
    int m_lastSel = -1;

protected:
    void changeEvent(QEvent *event) override;
};
