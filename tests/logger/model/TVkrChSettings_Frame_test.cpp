/*
 * Drives the channel settings frame through its widgets and checks which fields of the channel
 * record change, which controls get marked and which handlers report. Apart from one table for a
 * lookup function, the tests build a Fixture, which fills channel 4 of the edited list, copies
 * that list as the logger's state and loads the frame with pointers to both. An edit travels from
 * the widget through the frame's handler into the edited list, while the logger copy stays as it
 * was and serves as the reference for the difference marks. Tests that write the record directly
 * bring the widgets up to date with another load. Modal dialogs block their caller, so their
 * answer has to be queued before the step that opens them.
 */
#include "logger/model/TVkrChSettings_Frame.h"

#include "logger/model/ChSettingsVisibility.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/TFormelInput_Form.h"
#include "logger/model/TInputPolynom_Form.h"
#include "logger/model/TSelectWsWdCh_Form.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "core/Tx83Names.h"
#include "support/Locales.h"
#include "support/ScriptedPrompts.h"
#include "ui/Language.h"
#include "support/TestLanguage.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

// The frame receives the addresses of the lists and devices, so they stand before it: members are
// destroyed in reverse order, which keeps them alive until the frame is gone. pc is the record
// under edit, logger the one it is compared with.
struct Fixture {
    tChannelDescList pc{};
    tChannelDescList logger{};
    tDeviceDescList devices{};
    TVkrChSettings_Frame frame;
    TFormelInput_Form formula;
    TInputPolynom_Form polynom;
    TSelectWsWdCh_Form chooser;
    QStringList handlers;

    // The input decides which channel types and supplies the frame accepts, so tests of those
    // rules pass another input than the default.
    explicit Fixture(uint8_t input = enAdcCh_extADC_1)
    {
        SetLanguage(QStringLiteral("DEU"));
        devices[0].uDevType = enDevType_UNIVERSALLOGGER;
        // A second device of another type lets the visibility test switch between two layouts of
        // the same frame.
        devices[1].uDevType = enDevType_CmdInt;
        devices[1].uInterpreterTyp = 1;
        ChannelDesc_t &ch = pc[4];
        ch.uChType = enChType_MEAN;
        SetChName_ger(&ch, QStringLiteral("Temp"));
        // A limit is its value divided by ten to the power of its scale: 500 with scale 1 shows as
        // 50, and -4 with scale 0 shows as -4.
        ch.sMaxVal = 500;
        ch.uMaxVal_Scale = 1;
        ch.sMinVal = -4;
        ch.uMinVal_Scale = 0;
        // Type 60 has no row in the combo box. A test that still finds 60 after an edit knows that
        // the frame did not write the type back from the combo.
        ch.uTX83_Type_Index = 60;
        ch.uAdcChannel = input;
        // The deviation is held in tenths, so 10 shows as 1 and the byte's top value 255 as 25.5.
        ch.uMaxPercDev = 10;
        // The gain is held in millionths: 1000000 stands for 1, and 2147 is the largest whole
        // number whose millionths still fit 32 signed bits.
        ch.sPreScaleGain = 1000000;
        ch.uCh_WD_WS_DescIndex = 7;
        // The copy has to follow the last field written above; a field set after it would count as
        // a difference and be marked from the start.
        logger = pc;
        frame.SetDialogs(&formula, &polynom, &chooser);
        // Connected before the load, so a handler that loading sets off would be recorded here and
        // seen by the test that expects none.
        QObject::connect(&frame, &TVkrChSettings_Frame::handlerDone, [this](const QString &h) { handlers << h; });
        load(&devices[0]);
    }
    // Shows one channel with one device. dev may be null for a channel without a device record,
    // and an index other than 4 loads a channel that ch() does not return.
    void load(DeviceDesc_t *dev, int index = 4)
    {
        frame.InitPara(index, &pc, &logger, dev, &devices, QLocale::c());
    }
    ChannelDesc_t &ch() { return pc[4]; }
    // The name must belong to a child of exactly this kind: findChild gives null otherwise, and
    // the tests use the result at once.
    QLineEdit *edit(const char *n) { return frame.findChild<QLineEdit *>(QLatin1StringView(n)); }
    QComboBox *combo(const char *n) { return frame.findChild<QComboBox *>(QLatin1StringView(n)); }
    QWidget *w(const QString &n) { return frame.findChild<QWidget *>(n); }
    // The text as pasted in one edit (typing stores each valid prefix on the way).
    void type(const char *n, const QString &text)
    {
        QLineEdit *e = edit(n);
        e->setText(text);
        // setText does not emit textEdited, which Qt keeps for changes made by the user, so the
        // signal is sent by hand to reach the frame's handler.
        emit e->textEdited(text);
    }
    void choose(const char *n, int index)
    {
        QComboBox *c = combo(n);
        c->setCurrentIndex(index);
        // Setting the index in code does not emit activated. The handler may put the combo back to
        // another index, so tests read currentIndex again after this call.
        emit c->activated(index);
    }
    // Gives the marked controls in the order of the field table, not in the order of the edits;
    // expected lists must follow that order. A control without the property counts as not marked.
    QStringList yellow()
    {
        QStringList names;
        for (const ChSettingsField &f : ChSettingsFields())
            if (w(QLatin1StringView(f.control))->property("vduDiffers").toBool())
                names << QLatin1StringView(f.control);
        return names;
    }
    // Answers the next modal dialog once it runs.
    static void AnswerModal(std::function<void()> answer) { QTimer::singleShot(0, std::move(answer)); }
};

}  // namespace

TEST(VkrChSettingsFrame, LoadsTheRecordWithPointsAndFiresNoStore)
{
    // The frame was given the C locale by the fixture, so the same texts are expected whatever
    // locale the body runs under.
    ForCAndGermanLocale([](const char *locale) {
        SCOPED_TRACE(locale);
        Fixture f;
        EXPECT_EQ(f.edit("ChDesc_MaxVal_Edit")->text(), QStringLiteral("50"));
        EXPECT_EQ(f.edit("ChDesc_MinVal_Edit")->text(), QStringLiteral("-4"));
        EXPECT_EQ(f.edit("ChDesc_MaxValDev_Edit")->text(), QStringLiteral("1"));
        EXPECT_EQ(f.edit("ChDesc_Name_ger_Edit")->text(), QStringLiteral("Temp"));
        EXPECT_EQ(f.combo("ChDesc_TX83_Types_ComboBox")->currentIndex(), -1) << "type 60 lies beyond the list";
        EXPECT_TRUE(f.pc == f.logger) << "loading stores nothing";
        EXPECT_TRUE(f.yellow().isEmpty());
        EXPECT_TRUE(f.handlers.isEmpty());
    });
}

// The limits' scale bytes carry no display flag: bit 7 is part of the scale, as for the channel
// page's unit change and the analog-input dialog; no scale reads past the powers of ten.
TEST(VkrChSettingsFrame, LimitsReadTheirScaleByteWhole)
{
    // Value and scale give the text: 250 with scale 2 is 2.5, and 12345 with 0x82 = 130 is
    // 12345e-130, written 1.2345e-126. Were bit 7 dropped, the scale would be 2 and the first row
    // would read 123.45.
    const struct {
        int32_t value;
        uint8_t scale;
        const char *shown;
    } rows[] = {
        {12345, 0x82, "1.2345e-126"}, {7, 12, "7e-12"}, {0, 255, "0"}, {250, 2, "2.5"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.scale));
        Fixture f;
        f.ch().sMaxVal = f.ch().sMinVal = r.value;
        f.ch().uMaxVal_Scale = f.ch().uMinVal_Scale = r.scale;
        // The logger copy is renewed along with the direct writes; otherwise the last check of the
        // row would find these writes instead of a change made by loading.
        f.logger = f.pc;
        f.load(&f.devices[0]);
        EXPECT_EQ(f.edit("ChDesc_MaxVal_Edit")->text(), QLatin1StringView(r.shown));
        EXPECT_EQ(f.edit("ChDesc_MinVal_Edit")->text(), QLatin1StringView(r.shown));
        EXPECT_TRUE(f.pc == f.logger);
    }
}

// Each change stores its own control's fields only, and marks what now differs from the logger.
TEST(VkrChSettingsFrame, StoresOnlyTheChangedControlAndMarksIt)
{
    // stored looks at the raw fields, because the text in the edit alone would not show the scale
    // that was chosen.
    struct Row {
        const char *control;
        const char *text;
        std::function<bool(const ChannelDesc_t &)> stored;
    };
    // Limits are stored with as many decimals as 32 signed bits hold: 50 becomes 500000000 with
    // scale 7, since 5000000000 would not fit, and -0.25 becomes -250000000 with scale 9. The
    // degree sign arrives as UTF-8 and is stored as the single byte 0xB0. An empty separator is
    // valid and gives a semicolon, and of a longer text the first character counts.
    const Row rows[] = {
        {"ChDesc_MaxVal_Edit", "50", [](const ChannelDesc_t &c) { return c.sMaxVal == 500000000 && c.uMaxVal_Scale == 7; }},
        {"ChDesc_MinVal_Edit", "-0.25", [](const ChannelDesc_t &c) { return c.sMinVal == -250000000 && c.uMinVal_Scale == 9; }},
        {"ChDesc_MaxValDev_Edit", "2.5", [](const ChannelDesc_t &c) { return c.uMaxPercDev == 25; }},
        {"ChDesc_Name_ger_Edit", "Druck", [](const ChannelDesc_t &c) { return GetChName_ger(&c) == QStringLiteral("Druck"); }},
        {"ChDesc_Unit_eng_Edit", "°C", [](const ChannelDesc_t &c) { return c.uChUnit_eng[0] == 0xB0; }},
        {"ChDesc_PreScale_Edit", "-2147", [](const ChannelDesc_t &c) { return c.sPreScaleGain == -2147000000; }},
        {"ChDesc_DevDescIndex_Edit", "3", [](const ChannelDesc_t &c) { return c.uDevDescIndex == 3; }},
        {"ChDesc_TeleStartPos_Edit", "65535", [](const ChannelDesc_t &c) { return c.uTeleStartPos == 65535; }},
        {"ChDesc_MaxCntVal_Edit", "4294967295", [](const ChannelDesc_t &c) { return c.uCntMaxVal == 4294967295u; }},
        {"ChDesc_SepChar_Edit", "", [](const ChannelDesc_t &c) { return c.uTeleSepChar == ';'; }},
        {"ChDesc_SepChar_Edit", ",x", [](const ChannelDesc_t &c) { return c.uTeleSepChar == ','; }},
    };
    ForCAndGermanLocale([&](const char *locale) {
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(locale) + " " + r.control + " \"" + r.text + "\"");
            Fixture f;
            f.type(r.control, QString::fromUtf8(r.text));
            EXPECT_TRUE(r.stored(f.ch()));
            EXPECT_EQ(f.ch().uTX83_Type_Index, 60) << "other fields keep their values";
            // The row that edits the maximum is left out, since it is the one that may change
            // these two fields.
            if (QLatin1StringView(r.control) != QLatin1StringView("ChDesc_MaxVal_Edit")) {
                EXPECT_EQ(f.ch().sMaxVal, 500);
                EXPECT_EQ(f.ch().uMaxVal_Scale, 1);
            }
            // The marks follow the stored fields, not the number they mean: retyping 50 stores
            // 500000000 with scale 7 where the logger has 500 with scale 1, so the control is
            // marked. A row that stores what the logger already holds must leave no mark.
            const bool bUnchanged = f.ch() == f.logger[4];
            EXPECT_EQ(f.yellow(), bUnchanged ? QStringList() : QStringList{QLatin1StringView(r.control)});
            EXPECT_FALSE(IsMarkedRefused(f.w(QLatin1StringView(r.control))));
            // value(0) gives an empty string when no handler reported, so the row then fails
            // without an out-of-range access.
            EXPECT_EQ(f.handlers.value(0), QLatin1StringView(r.control) + QStringLiteral("Change"));
        }
    });
}

TEST(VkrChSettingsFrame, RefusesTextsThatAreNoNumberOrDoNotFit)
{
    // Each text fails for its number, its form or its range: 25.6 would be 256 tenths in a byte,
    // 2148 would be 2148000000 millionths against a top of 2147483647, and 2.5e10 is too large
    // even with scale 0. A comma is accepted neither as decimal point nor as group separator, and
    // an empty gain is refused although an empty separator is not.
    const std::pair<const char *, const char *> rows[] = {
        {"ChDesc_MaxVal_Edit", "abc"},         {"ChDesc_MaxVal_Edit", "2.5e10"}, {"ChDesc_MaxVal_Edit", "1,5"},
        {"ChDesc_MaxValDev_Edit", "25.6"},     {"ChDesc_MaxValDev_Edit", "-1"},  {"ChDesc_MinValDev_Edit", "x"},
        {"ChDesc_DevDescIndex_Edit", "265"},   {"ChDesc_DevDescIndex_Edit", "3x"}, {"ChDesc_TeleStartPos_Edit", "1,000"},
        {"ChDesc_PreScale_Edit", "2148"},      {"ChDesc_PreScale_Edit", ""},
        {"ChDesc_TeleStartPos_Edit", "65536"}, {"ChDesc_MaxCntVal_Edit", "-1"},
    };
    for (const auto &[control, text] : rows) {
        SCOPED_TRACE(std::string(control) + " \"" + text + "\"");
        Fixture f;
        f.type(control, QString::fromLatin1(text));
        EXPECT_TRUE(f.pc[4] == f.logger[4]) << "the record keeps its value";
        EXPECT_TRUE(IsMarkedRefused(f.w(QLatin1StringView(control))));
        // A refusal also leaves a text in the status tip, so the user sees more than the mark.
        EXPECT_FALSE(f.w(QLatin1StringView(control))->statusTip().isEmpty());
    }
    Fixture f;
    // Both texts go to the same frame: the second has to clear the mark that the first one set,
    // and 25.5 is exactly the byte's top value of 255 tenths.
    f.type("ChDesc_MaxValDev_Edit", QStringLiteral("25.6"));
    f.type("ChDesc_MaxValDev_Edit", QStringLiteral("25.5"));
    EXPECT_FALSE(IsMarkedRefused(f.edit("ChDesc_MaxValDev_Edit"))) << "the mark goes with a valid text";
    EXPECT_EQ(f.ch().uMaxPercDev, 255);
}

TEST(VkrChSettingsFrame, ComboAndCheckBoxStoreTheirFieldOnly)
{
    Fixture f;
    f.choose("ChDesc_StoreIntervall_ComboBox", 3);
    EXPECT_EQ(f.ch().uCalcInt, 3);
    // click emits clicked as a user's press does, which setting the check state in code would not.
    f.frame.findChild<QCheckBox *>(QStringLiteral("ChDesc_ActivationOnOff_CheckBox"))->click();
    EXPECT_EQ(f.ch().uActive, 1);
    EXPECT_EQ(f.ch().uTX83_Type_Index, 60);
    EXPECT_EQ(f.yellow(), (QStringList{"ChDesc_StoreIntervall_ComboBox", "ChDesc_ActivationOnOff_CheckBox"}));
    // Unlike the marks, the handler names come in the order of the actions; a check box reports
    // with Click and a combo box with Change.
    EXPECT_EQ(f.handlers, (QStringList{"ChDesc_StoreIntervall_ComboBoxChange", "ChDesc_ActivationOnOff_CheckBoxClick"}));
}

TEST(VkrChSettingsFrame, ChannelTypeFrequencyOnlyOnCounterInputs)
{
    Fixture f;
    // The fixture's default input does not count, so the choice is refused: the combo returns to
    // the stored type and the record is not touched.
    f.choose("ChDesc_ChType_ComboBox", enChType_COUNTER_FREQ);
    EXPECT_EQ(f.combo("ChDesc_ChType_ComboBox")->currentIndex(), enChType_MEAN);
    EXPECT_EQ(f.ch().uChType, enChType_MEAN);
    // Written past the frame, so the load is needed to bring the new input into the widgets before
    // the choice is repeated.
    f.ch().uAdcChannel = enAdcCh_NS1;
    f.load(&f.devices[0]);
    f.choose("ChDesc_ChType_ComboBox", enChType_COUNTER_FREQ);
    EXPECT_EQ(f.ch().uChType, enChType_COUNTER_FREQ);
}

TEST(VkrChSettingsFrame, RefusedSupplyGoesBackAndIsDrawnRed)
{
    Fixture f(enAdcCh_extADC_4);
    // Supply 3 is accepted on this input and becomes the value that the refused choice of 1 has to
    // return to.
    f.choose("ChDesc_SensorSupply_ComboBox", 3);
    EXPECT_EQ(f.ch().uSensorSupply, 3);
    f.choose("ChDesc_SensorSupply_ComboBox", 1);
    EXPECT_EQ(f.combo("ChDesc_SensorSupply_ComboBox")->currentIndex(), 3);
    EXPECT_EQ(f.ch().uSensorSupply, 3);
    EXPECT_FALSE(f.frame.SupplyRowValid(1));

    QComboBox *box = f.combo("ChDesc_SensorSupply_ComboBox");
    QStyleOptionViewItem opt;
    opt.initFrom(box);
    auto *delegate = dynamic_cast<TSupplyRowDelegate *>(box->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Two separate options, so that the italic font and red text set for the refused row cannot
    // carry over into the valid one.
    QStyleOptionViewItem refused = opt, valid = opt;
    delegate->initStyleOption(&refused, box->model()->index(1, 0));
    delegate->initStyleOption(&valid, box->model()->index(3, 0));
    EXPECT_TRUE(refused.font.italic());
    EXPECT_EQ(refused.palette.color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(valid.font.italic());
}

TEST(VkrChSettingsFrame, TypeUnitAndSyncSerialSetTheirDependentFields)
{
    Fixture f;
    f.choose("ChDesc_TX83_Types_ComboBox", 2);
    const uint8_t unit = Get_TX83_UnitIndex(2);
    // With unit 0 the checks below would mean nothing, because unit 0 leaves the unit texts alone.
    ASSERT_NE(unit, 0);
    EXPECT_EQ(f.ch().uTX83_Type_Index, 2);
    EXPECT_EQ(f.ch().uTX83_Unit_Index, unit);
    EXPECT_EQ(GetChUnit_ger(&f.ch()), TX83_UnitID_List_DEU.Text(unit));
    EXPECT_EQ(GetChUnit_eng(&f.ch()), TX83_UnitID_List_ENG.Text(unit));
    EXPECT_FALSE(f.edit("ChDesc_Unit_ger_Edit")->isEnabled()) << "a unit from the list fixes the texts";

    // Going back to unit 0 frees the text edits again but keeps the texts that the type brought
    // along.
    f.choose("ChDesc_TX83_Unit_ComboBox", 0);
    EXPECT_TRUE(f.edit("ChDesc_Unit_ger_Edit")->isEnabled()) << "the unit combo re-runs the rules";
    EXPECT_EQ(GetChUnit_ger(&f.ch()), TX83_UnitID_List_DEU.Text(unit)) << "unit 0 keeps the texts";

    // A sync type brings its own gain, and the edit and the record must agree: 2.5 is 2500000
    // millionths.
    f.choose("ChDesc_VarekSyncSerType_ComboBox", 2);
    EXPECT_EQ(f.edit("ChDesc_PreScale_Edit")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(f.ch().sPreScaleGain, 2500000);
}

TEST(VkrChSettingsFrame, ChannelWithoutDeviceRecordStillStores)
{
    Fixture f;
    f.load(nullptr);
    f.type("ChDesc_TotalDigits_Edit", QStringLiteral("6"));
    EXPECT_EQ(f.ch().uTotDigits, 6);
}

TEST(VkrChSettingsFrame, VisibilityIsTheSameByLoadingAndByHandlers)
{
    // Compares each control with the view computed for channel 4, so it may be called only while
    // channel 4 is loaded.
    auto expectView = [](Fixture &f, const DeviceDesc_t *dev) {
        const ChSettingsView v = ChSettingsViewFor(&f.ch(), dev, f.frame.bAdvancedSettings);
        for (const QString &n : ChSettingsControlNames()) {
            // isHidden is asked because this frame is never shown: isVisible would be false for
            // its children whatever the rules decided.
            EXPECT_EQ(!f.w(n)->isHidden(), v.shown.contains(n)) << n.toStdString();
            EXPECT_EQ(f.w(n)->isEnabled(), v.enabled.contains(n)) << n.toStdString();
        }
    };
    Fixture f;
    // Channel 9 is loaded first with another type, input and device, so that a control left over
    // from that layout would be found after channel 4 is loaded.
    f.pc[9].uChType = enChType_MAX;
    f.pc[9].uAdcChannel = enAdcCh_FORMULA_RPN;
    f.load(&f.devices[1], 9);
    f.load(&f.devices[0]);
    expectView(f, &f.devices[0]);
    f.choose("ChDesc_AdcChannel_ComboBox", enAdcCh_extADC_0);
    f.choose("ChDesc_AdcPT100_ComboBox", 4);
    expectView(f, &f.devices[0]);
    // On this input the PT100 choice replaces the labels of the type list; the stored index keeps
    // its meaning only if the labels are put back when the input changes.
    EXPECT_EQ(f.combo("ChDesc_AdcChannelType_ComboBox")->itemText(0), QStringLiteral("+-1.000V"));
    f.choose("ChDesc_AdcChannel_ComboBox", enAdcCh_extADC_5);
    EXPECT_EQ(f.combo("ChDesc_AdcChannelType_ComboBox")->itemText(0), AdcChCurrVoltTypes.Text(0))
        << "PT100 labels dropped off input 1";
    f.choose("ChDesc_ChType_ComboBox", enChType_VECT);
    expectView(f, &f.devices[0]);
    // Set before the load, so that the widgets and the expected view are worked out from the same
    // flag.
    f.frame.bAdvancedSettings = true;
    f.load(&f.devices[1]);
    expectView(f, &f.devices[1]);
}

TEST(VkrChSettingsFrame, DialogsChangeTheRecordOnlyOnOk)
{
    Fixture f;
    auto *polyEdit = f.edit("ChDesc_Polynom_Edit");
    EXPECT_TRUE(polyEdit->toolTip().isEmpty()) << "all coefficients 0";
    // The answer is queued first because the click returns only when the dialog has closed. The
    // timer fires in the dialog's own event loop, so the captured references are still valid.
    Fixture::AnswerModal([&] {
        f.polynom.findChild<QLineEdit *>(QStringLiteral("Para_d_Edit"))->setText(QStringLiteral("1"));
        f.polynom.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    f.frame.findChild<QPushButton *>(QStringLiteral("ChDesc_Polynom_Button"))->click();
    // A coefficient of 1 is stored as 1000000000, the largest power of ten in 32 signed bits.
    EXPECT_EQ(f.ch().sGain_4, 1000000000);
    EXPECT_EQ(polyEdit->toolTip(), QStringLiteral("1*x"));
    EXPECT_EQ(f.yellow(), QStringList{"ChDesc_Polynom_Edit"});

    Fixture::AnswerModal([&] { f.polynom.Abort_ButtonClick(); });
    // The timer is already queued but cannot fire before the dialog runs, so this copy still holds
    // the record from before it.
    const ChannelDesc_t before = f.ch();
    f.frame.ChDesc_Polynom_ButtonClick();
    EXPECT_EQ(f.ch(), before);

    ScriptedPrompts prompts;
    // The formula names its channel by text, so channel 1 needs a name and a type. Wind*2 is
    // stored in postfix form with the channel's number, and the tool tip turns it back into the
    // name.
    SetChName_ger(&f.pc[1], QStringLiteral("Wind"));
    f.pc[1].uChType = enChType_MEAN;
    Fixture::AnswerModal([&] {
        f.formula.findChild<QLineEdit *>(QStringLiteral("Formel_RichEdit"))->setText(QStringLiteral("Wind*2"));
        f.formula.Ok_ButtonClick();
    });
    f.frame.ChDesc_RPN_Formula_ButtonClick();
    EXPECT_EQ(GetCh_RPN_Formula(&f.ch()), QStringLiteral("Ch1 2 * "));
    EXPECT_EQ(f.edit("ChDesc_RPN_Formula_Edit")->toolTip(), QStringLiteral("Wind*2"));

    // Accepting without a chosen line means two things: after a double-click the link 7 stays,
    // after the button it becomes 255, which stands for no link.
    Fixture::AnswerModal([&] { f.chooser.done(1); });
    f.frame.ChDesc_WS_WD_Index_EditDblClick();
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 7) << "double-click keeps the link";
    Fixture::AnswerModal([&] { f.chooser.done(1); });
    f.frame.ChDesc_WS_WD_Index_ButtonClick();
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 255) << "the button clears it";

    // These types make channel 6 a candidate for the link, so the chooser has a line and its row 0
    // stands for channel 6.
    f.ch().uChType = enChType_VECT;
    f.ch().uTX83_Type_Index = 1;
    f.pc[6].uChType = enChType_MEAN;
    f.pc[6].uTX83_Type_Index = 2;
    f.pc[6].uAdcChannel = 3;
    Fixture::AnswerModal([&] {
        f.chooser.findChild<QListWidget *>(QStringLiteral("SelCh_ListBox"))->setCurrentRow(0);
        f.chooser.done(1);
    });
    f.frame.ChDesc_WS_WD_Index_ButtonClick();
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 6);
    EXPECT_EQ(f.edit("ChDesc_WS_WD_Index_Edit")->text(), QStringLiteral("6"));
    EXPECT_EQ(f.handlers.last(), QStringLiteral("ChDesc_WS_WD_Index_ButtonClick"));
}

TEST(VkrChSettingsFrame, WebControlDefaultsByType)
{
    // The neighbours matter here: 28 and 30 give 1 while 29 between them gives 3, and 34 gives 1
    // while 35 gives 3. Type 60 has no row in the type list and still gets 3.
    const std::pair<int, int> rows[] = {{2, 2}, {6, 1}, {11, 1}, {20, 1}, {28, 1}, {29, 3}, {30, 1}, {34, 1},
                                        {35, 3}, {1, 3}, {60, 3}};
    for (const auto &[type, control] : rows)
        EXPECT_EQ(Get_WebCtrl_TypeIndex(type), control) << type;
}

// The chooser's list takes the focus, which makes its first line current without choosing it.
TEST(VkrChSettingsFrame, LinkChooserOkWithoutAChosenLine)
{
    Fixture f;
    f.ch().uChType = enChType_VECT;
    f.ch().uTX83_Type_Index = 1;
    f.pc[6].uChType = enChType_MEAN;
    f.pc[6].uTX83_Type_Index = 2;
    f.pc[6].uAdcChannel = 3;
    f.logger = f.pc;
    f.load(&f.devices[0]);
    // Focus and mouse input need windows on the screen, so here the frame is shown, unlike in the
    // other dialog test.
    f.frame.show();
    auto *list = f.chooser.findChild<QListWidget *>(QStringLiteral("SelCh_ListBox"));
    auto *ok = f.chooser.findChild<QPushButton *>(QStringLiteral("OK_Button"));
    // The flag is captured by value because it is a parameter that is gone when the timer fires;
    // the list, the button and the fixture live until the test ends.
    const auto answer = [&](bool bChooseFirstLine) {
        Fixture::AnswerModal([&, bChooseFirstLine] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&f.chooser));
            list->setFocus(Qt::TabFocusReason);
            // Focus alone has made row 0 current, so the current row cannot serve as proof that
            // the user chose it.
            EXPECT_EQ(list->currentRow(), 0);
            if (bChooseFirstLine)
                ClickAsUser(list->viewport(), list->visualItemRect(list->item(0)).center());
            ClickAsUser(ok);
        });
    };
    // Queued before the double-click, which does not return until the chooser has been closed.
    answer(false);
    QTest::mouseDClick(f.edit("ChDesc_WS_WD_Index_Edit"), Qt::LeftButton);
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 7) << "the double-click keeps the link";
    answer(false);
    ClickAsUser(f.frame.findChild<QPushButton *>(QStringLiteral("ChDesc_WS_WD_Index_Button")));
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 255) << "the button writes no link";
    answer(true);
    ClickAsUser(f.frame.findChild<QPushButton *>(QStringLiteral("ChDesc_WS_WD_Index_Button")));
    EXPECT_EQ(f.ch().uCh_WD_WS_DescIndex, 6);
}

// Typing goes keystroke by keystroke: a refused text leaves what the record had before the edit,
// not the last prefix that fitted.
TEST(VkrChSettingsFrame, ARefusedTypedTextKeepsTheValueFromBeforeTheEdit)
{
    struct Row {
        const char *control;
        const char *typed;
        std::function<int(const ChannelDesc_t &)> field;
        int before;
        // The device index edit is never shown to the user; its row checks the frame's rule alone.
        bool userSees = true;
    };
    // In each row the prefix fits and the whole text does not: 30 fits a byte and 300 does not, 3
    // percent is 30 tenths and 30 percent would be 300, 26 fits and 265 does not.
    const Row rows[] = {
        {"ChDesc_TeleLen_Edit", "300", [](const ChannelDesc_t &c) { return int(c.uTeleLen); }, 8},
        {"ChDesc_MaxValDev_Edit", "30", [](const ChannelDesc_t &c) { return int(c.uMaxPercDev); }, 10},
        {"ChDesc_DevDescIndex_Edit", "265", [](const ChannelDesc_t &c) { return int(c.uDevDescIndex); }, 2, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.control);
        // Input, device type and device index belong together here: slot 2 holds the device that
        // the channel's index 2 names.
        Fixture f(enAdcCh_COMMON_SENSOR);
        f.devices[2].uDevType = enDevType_CommonSensor;
        f.ch().uTeleLen = 8;
        f.ch().uDevDescIndex = 2;
        f.logger = f.pc;
        f.load(&f.devices[2]);
        f.frame.show();
        QLineEdit *edit = f.edit(r.control);
        // A disabled edit ignores keys, and the checks on its text would then fail for the wrong
        // reason.
        ASSERT_TRUE(edit->isEnabled());
        const auto type = [&](const QString &text) {
            if (r.userSees)
                TypeAsUser(edit, text);
            else
                QTest::keyClicks(edit, text);
        };
        const auto key = [&](Qt::Key k) {
            if (r.userSees)
                KeyAsUser(edit, k);
            else
                QTest::keyClick(edit, k);
        };
        // With the whole text selected, the first key replaces the loaded value instead of adding
        // to it.
        edit->selectAll();
        type(QString::fromLatin1(r.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.typed));
        EXPECT_TRUE(IsMarkedRefused(edit));
        EXPECT_EQ(r.field(f.ch()), r.before);
        EXPECT_TRUE(f.pc[4] == f.logger[4]) << "nothing else changed either";
        // Taking back the last keystroke gives a text that fits, and it is stored.
        key(Qt::Key_Backspace);
        EXPECT_FALSE(IsMarkedRefused(edit));
        // What the shorter text stores: 30 for the length, 30 tenths for the deviation, 26 for the
        // index.
        const int stored = r.field(f.ch());
        EXPECT_NE(stored, r.before);
        // Return ends that edit; a refused keystroke of the next one goes back to what it stored.
        key(Qt::Key_Return);
        // Typing the last character again rebuilds the refused text, for example 30 and 0 give
        // 300. The value to fall back to is now the 30 stored before Return, no longer the 8 from
        // loading.
        type(QString(QLatin1Char(r.typed[std::strlen(r.typed) - 1])));
        EXPECT_TRUE(IsMarkedRefused(edit));
        EXPECT_EQ(r.field(f.ch()), stored);
    }
}
