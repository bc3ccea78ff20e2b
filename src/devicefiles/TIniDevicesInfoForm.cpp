/*
 * Fills a tree from the device list, one root per description with telegrams and Modbus registers
 * below it. The form holds a reference to the list and copies only texts into the tree, so the
 * list must outlive the form and later changes to it appear with the next show.
 */
#include "devicefiles/TIniDevicesInfoForm.h"

#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>

#include "devicefiles/TIniDeviceList.h"

#include <QTreeWidget>
#include <QVBoxLayout>

TIniDevicesInfoForm::TIniDevicesInfoForm(const TIniDeviceList &list, QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(list)
{
    setObjectName(QStringLiteral("IniDevicesInfoForm"));
    setWindowTitle(QStringLiteral("IniDevicesInfoForm"));
    resize(520, 600);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);
    RetranslateUi();
}

// Fills the tree before the base class handles the event.
void TIniDevicesInfoForm::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Clearing first deletes the old items, without which each show would add every description again.
void TIniDevicesInfoForm::FormShow()
{
    TreeView1->clear();
    for (const TIniDevice &device : m_list.IniDevices()) {
        // Passing the parent to the constructor inserts the item and hands over its ownership.
        auto *root = new QTreeWidgetItem(TreeView1, {device.sArtNo + QStringLiteral(" (") + device.sName + QLatin1Char(')')});
        const TInterpreterSettings &s = device.DevicePara.InterpreterSettings;
        for (const TVarekTelegramm &telegram : s.aConfigTeleValues) {
            auto *node = new QTreeWidgetItem(root, {QCoreApplication::translate("TIniDevicesInfoForm", "Telegramm") + QString::number(telegram.iTeleNr)});
            for (const QString &item : telegram.aConfigInstValues)
                new QTreeWidgetItem(node, {item});
        }
        // Without registers the heading node is left out.
        if (s.ModbusRTU.aRegisterDef.isEmpty())
            continue;
        auto *registers = new QTreeWidgetItem(root, {QCoreApplication::translate("TIniDevicesInfoForm", "Modbus-Register")});
        for (const TModbusRTU_RegisterDef &reg : s.ModbusRTU.aRegisterDef)
            new QTreeWidgetItem(registers,
                                {reg.sName + QStringLiteral(" (") + QString::number(reg.uRegAddr) + QLatin1Char(')')});
    }
}

void TIniDevicesInfoForm::RetranslateUi()
{
    RetranslateFormTexts(this);
}

// The base class still receives every event, language changes included.
void TIniDevicesInfoForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
