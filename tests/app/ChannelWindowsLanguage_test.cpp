/*
 * Checks that open channel windows follow a language switch to English and back to German. Both
 * windows are built once and kept through the two switches, so the test sees texts being
 * re-applied, not freshly created. Captions are looked up by object name and compared with tables
 * that hold both languages.
 */
#include "logger/model/TFormelInput_Form.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "ui/Language.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// The channel windows take some captions from the shared channel-editor texts, which the window's
// own context does not cover: a language switch must re-apply those too, and back.
namespace {

const QString kProgram = QStringLiteral(VDU_PROGRAM_DIR "/VarekDeviceUtility");

// One control, by object name, with the caption expected in each language.
struct Caption {
    const char *control;
    const char *german;
    const char *english;
};

QString TextOf(const QWidget &window, const char *control)
{
    QWidget *w = window.findChild<QWidget *>(QLatin1StringView(control));
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    // QAbstractButton covers push buttons and check boxes alike, so one cast serves both.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    // A control that is absent or of another kind gives a text that matches no caption, so the
    // comparison fails with its name instead of dereferencing null.
    return QStringLiteral("<missing %1>").arg(QLatin1StringView(control));
}

void ExpectCaptions(const QWidget &window, const std::vector<Caption> &captions, bool english)
{
    // The tables hold UTF-8 literals such as "einfügen", hence fromUtf8; the control's name is
    // added to a failure message because the loop shares one line.
    for (const Caption &c : captions)
        EXPECT_EQ(TextOf(window, c.control), QString::fromUtf8(english ? c.english : c.german)) << c.control;
}

}  // namespace

TEST(ChannelWindowsLanguage, SharedCaptionsFollowTheSwitchAndComeBack)
{
    TFormelInput_Form formula;
    TVkrChSettings_Frame frame;
    const std::vector<Caption> formulaCaptions = {
        {"Add_Ch_Operand_Button", "Kanal einfügen", "Insert channel"},
        {"Add_Operator_Button", "Operator einfügen", "Insert operator"},
        {"Grouping_PreText_Label", "Auswertung:", "Evaluation:"},
        {"ConstOperand_PreText_Label", "Konst. Operanden:", "Const. operands:"},
    };
    const std::vector<Caption> frameCaptions = {
        {"ChDesc_ActivationOnOff_CheckBox", "Kanal aktiv", "Channel active"},
        {"ChDesc_StoreIntervall_PreText_Label", "Speicherintervall:", "Storage interval:"},
    };

    // Without the language loaded the later comparisons mean nothing, so a failure here ends the
    // test.
    ASSERT_TRUE(LoadNewResourceModule(kProgram, QStringLiteral("ENG")));
    ReinitializeForms();
    EXPECT_EQ(formula.windowTitle(), "Enter formula");
    ExpectCaptions(formula, formulaCaptions, true);
    ExpectCaptions(frame, frameCaptions, true);

    // The way back needs its own check: a caption set only on the first switch would stay English
    // here.
    ASSERT_TRUE(LoadNewResourceModule(kProgram, QStringLiteral("DEU")));
    ReinitializeForms();
    EXPECT_EQ(formula.windowTitle(), "Formel eingeben");
    ExpectCaptions(formula, formulaCaptions, false);
    ExpectCaptions(frame, frameCaptions, false);
}
