/*
 * Checks the dialog in which the user picks the register whose settings are to be taken over. Init
 * fills a radio group from the device's register list, keeping addresses 30000 to 34999, and
 * clears the previous choice. The choice is then read back either as an address or as a position
 * in the device's full list; both give -1 while nothing is chosen.
 */
#include "devicefiles/TCopy_MBUS_Reg_Settings_Form.h"

#include "ui/TRadioGroup.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Address and name are filled in; the other fields keep their defaults, as the dialog's texts show
// just these two.
TIniDevice withRegisters(std::initializer_list<std::pair<int, const char *>> regs)
{
    TIniDevice d;
    for (const auto &[addr, name] : regs) {
        TModbusRTU_RegisterDef r;
        r.uRegAddr = uint16_t(addr);
        r.sName = QString::fromUtf8(name);
        d.DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef.append(r);
    }
    return d;
}
}  // namespace

TEST(TCopy_MBUS_Reg_Settings_Form, OffersTheInputRegistersUpTo34999EachWithItsOwnItem)
{
    TCopy_MBUS_Reg_Settings_Form dialog;
    EXPECT_EQ(dialog.size(), QSize(544, 422));
    EXPECT_EQ(dialog.Label1->text(), "Einstellungen von folgendem Register übernehmen:");
    const TIniDevice device =
        withRegisters({{29999, "unten"}, {30000, "erstes"}, {30005, "A"}, {40001, "H"}, {30005, "B"}, {34999, "letztes"},
                       {35001, "Ziel"}});
    dialog.Init(&device, 35001, "Ziel");
    EXPECT_EQ(dialog.windowTitle(), "Einstellungen für Register 35001 (Ziel)");
    EXPECT_EQ(dialog.MBUS_Register_RadioGroup->Items(),
              QStringList({"30000 (erstes)", "30005 (A)", "30005 (B)", "34999 (letztes)"}));
    EXPECT_EQ(dialog.GetSelRegAddr(), -1);
    // Item 2 is "30005 (B)". In the device's list that record is at position 4, because 29999 and
    // 40001 are counted there but not offered, so the position tells the two registers 30005
    // apart.
    dialog.MBUS_Register_RadioGroup->SetItemIndex(2);
    EXPECT_EQ(dialog.GetSelRegAddr(), 30005);
    EXPECT_EQ(dialog.GetSelRegPos(), 4);

    // Reopened for another register: only the new list, nothing chosen.
    const TIniDevice other = withRegisters({{30001, "X"}});
    dialog.Init(&other, 35003, "Y");
    EXPECT_EQ(dialog.MBUS_Register_RadioGroup->Items(), QStringList({"30001 (X)"}));
    EXPECT_EQ(dialog.GetSelRegAddr(), -1);
    dialog.Init(nullptr, 35005, "Z");
    EXPECT_TRUE(dialog.MBUS_Register_RadioGroup->Items().isEmpty());
    EXPECT_EQ(dialog.GetSelRegPos(), -1);
}

TEST(TCopy_MBUS_Reg_Settings_Form, ButtonsGiveOkOneAndAbortThree)
{
    TCopy_MBUS_Reg_Settings_Form dialog;
    const TIniDevice device = withRegisters({{30001, "A"}});
    for (const auto &[button, result] : {std::pair{"Ok_Button", 1}, std::pair{"Abbruch_Button", 3}}) {
        dialog.Init(&device, 35001, "Z");
        // Queued before exec, which blocks until the dialog ends; the click then runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, [&dialog, name = button] { dialog.findChild<QPushButton *>(name)->click(); });
        EXPECT_EQ(dialog.exec(), result);
    }
    // Ending the dialog by reject, without a button, must give the cancel code rather than that of
    // either button.
    QTimer::singleShot(0, [&dialog] { dialog.reject(); });
    EXPECT_EQ(dialog.exec(), TCopy_MBUS_Reg_Settings_Form::mrCancel);
}
