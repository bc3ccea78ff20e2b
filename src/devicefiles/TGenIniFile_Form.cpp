/*
 * Edits device descriptions through a working copy that stands between the loaded list and the
 * settings frame. A click in the tree stores the frame into the working copy, copies that back to
 * the entry shown before, and then loads the clicked entry into copy and frame. Saving stores the
 * frame into the working copy and writes that to a file chosen by the user. m_lastSel links the
 * working copy to its list entry and is -1 until the first description is loaded.
 */
#include "devicefiles/TGenIniFile_Form.h"

#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/SharedHelpers.h"
#include "devicefiles/TIniDeviceList.h"
#include "devicefiles/TIniDeviceSettings_Frame.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Varek Device Utility");
const QString kSaveFilter = QStringLiteral("INI device configuration (*.ini)");
}  // namespace

TGenIniFile_Form::TGenIniFile_Form(TIniDeviceList &list, QWidget *parent) : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("GenIniFile_Form"));
    setWindowTitle(tr("Gerätebeschreibungen"));
    setModal(true);
    // Fits a 1280x800 screen under a panel and a title bar.
    resize(1180, 740);

    IniFiles_TreeView = new QTreeWidget(this);
    IniFiles_TreeView->setObjectName(QStringLiteral("IniFiles_TreeView"));
    IniFiles_TreeView->setHeaderHidden(true);
    IniFiles_TreeView->setMaximumHeight(160);
    ActDevice_Label = new QLabel(this);
    ActDevice_Label->setObjectName(QStringLiteral("ActDevice_Label"));
    IniDeviceSettings_Frame1 = new TIniDeviceSettings_Frame(this);
    Save_Button = new QPushButton(QCoreApplication::translate("TGenIniFile_Form", "Save"), this);
    Save_Button->setObjectName(QStringLiteral("Save_Button"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(IniFiles_TreeView);
    layout->addWidget(ActDevice_Label);
    layout->addWidget(IniDeviceSettings_Frame1, 1);
    layout->addWidget(Save_Button, 0, Qt::AlignLeft);

    // The user's choice loads a description, also a click on the one shown (its edits reach the
    // list); the current item alone moves when the tree takes the focus and loads nothing.
    connect(IniFiles_TreeView, &QTreeWidget::itemClicked, this, [this] { IniFiles_TreeViewClick(); });
    // A double click can raise both signals, so the handler must tolerate running twice in a row;
    // the second run stores the frame and reloads the same entry.
    connect(IniFiles_TreeView, &QTreeWidget::itemActivated, this, [this] { IniFiles_TreeViewClick(); });
    connect(Save_Button, &QPushButton::clicked, this, [this] { Save_ButtonClick(); });
    FormCreate();
    RetranslateUi();
}

void TGenIniFile_Form::FormCreate()
{
    m_lastSel = -1;
    ActDevice_Label->setText(QCoreApplication::translate("TGenIniFile_Form", "Device: "));
    IniDeviceSettings_Frame1->FillChoiceLists();
    // Nothing to write until a description is loaded into the working copy.
    Save_Button->setEnabled(false);
}

void TGenIniFile_Form::Init()
{
    // Keeps the tree's signals quiet while its items are deleted and rebuilt; the blocker lifts
    // this when the method returns.
    const QSignalBlocker block(IniFiles_TreeView);
    IniFiles_TreeView->clear();
    const QList<TIniDevice> &devices = m_list.IniDevices();
    for (qsizetype i = 0; i < devices.size(); ++i) {
        auto *node = new QTreeWidgetItem(IniFiles_TreeView);
        node->setText(0, devices[i].sName + QStringLiteral(" (") + devices[i].sArtNo + QLatin1Char(')'));
        // The node carries its position in the loaded list, which IniFiles_TreeViewClick uses to
        // find the entry. The tree has to be rebuilt when the order of the list changes, or nodes
        // would point to other entries.
        node->setData(0, Qt::UserRole, int(i));
    }
}

void TGenIniFile_Form::IniFiles_TreeViewClick()
{
    const QList<QTreeWidgetItem *> chosen = IniFiles_TreeView->selectedItems();
    if (chosen.isEmpty())
        return;
    const QTreeWidgetItem *node = chosen.first();
    QList<TIniDevice> &devices = m_list.IniDevices();
    const int selected = node->data(0, Qt::UserRole).toInt();
    if (selected < 0 || selected >= devices.size())
        return;
    // The edits must be saved before the working copy is overwritten below. Going from entry 2 to
    // entry 5, the frame goes into the copy, the copy into entry 2, and only then is entry 5
    // loaded. On the first click m_lastSel is -1, so nothing is copied back and whatever was
    // stored here is replaced.
    SaveCurrentSettings2LocIniDev();
    if (m_lastSel >= 0 && m_lastSel < devices.size())
        CopyIniDev(&m_locIniDev, &devices[m_lastSel]);
    // Read after the copy back, so that a click on the entry already shown reloads it with the
    // edits just made.
    const TIniDevice &entry = devices[selected];
    ActDevice_Label->setText(QCoreApplication::translate("TGenIniFile_Form", "Device: ") + entry.sName + QStringLiteral(" (") + entry.sArtNo
                             + QLatin1Char(')'));
    // The frame works on this copy and not on the list entry, so edits stay out of the list until
    // the next selection.
    CopyIniDev(&entry, &m_locIniDev);
    IniDeviceSettings_Frame1->Init(&m_locIniDev);
    IniDeviceSettings_Frame1->Load(m_locIniDev);
    m_lastSel = selected;
    Save_Button->setEnabled(true);
}

void TGenIniFile_Form::Save_ButtonClick()
{
    if (m_lastSel < 0)
        return;
    // An empty path means that no file was chosen, and nothing is stored or written.
    QString path = Prompts().SaveFileName(QCoreApplication::translate("TGenIniFile_Form", "Save"), kSaveFilter, m_list.AppDataPath());
    if (path.isEmpty())
        return;
    // The folder scan reads "*.ini" only.
    if (!path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        path += QStringLiteral(".ini");
    // The working copy may lag behind the frame, so it is refreshed right before writing. The list
    // entry is not touched here; it receives the edits at the next selection.
    SaveCurrentSettings2LocIniDev();
    QString error;
    if (SaveCurrentSettings2File(path, &error) != 0)
        Prompts().Message(kCaption, tr("Die Gerätebeschreibung konnte nicht gespeichert werden!") + QStringLiteral("\n")
                                        + error,
                          IPrompts::Icon::Error);
}

void TGenIniFile_Form::SaveCurrentSettings2LocIniDev()
{
    IniDeviceSettings_Frame1->Store(m_locIniDev);
}

int32_t TGenIniFile_Form::SaveCurrentSettings2File(const QString &sFileName, QString *sError)
{
    return m_list.WriteDevCfg2IniFile(&m_locIniDev, sFileName, sError);
}

void TGenIniFile_Form::CopyIniDev(const TIniDevice *pSrc, TIniDevice *pDest)
{
    CopyIniDevice(pSrc, pDest);
}

void TGenIniFile_Form::RetranslateUi()
{
    // Runs at the end of the constructor as well as on each language change, so all the widgets it
    // reaches must exist by then.
    RetranslateFormTexts(this);
    // The choice lists hold German/English tables chosen by the marker; the editor is closed during
    // a switch and loads its description again when it opens.
    IniDeviceSettings_Frame1->FillChoiceLists();
}

void TGenIniFile_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
