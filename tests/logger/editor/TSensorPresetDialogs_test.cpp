// The two sensor choice dialogs and the averaging-mode dialog.
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/VkrSensorPresetRows.h"
#include "logger/model/VkrSensorPresets.h"
#include "ui/TRadioGroup.h"

#include "VkrEditorFixtures.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

// The expected first entry begins with a blank because a line is put together as article number, "
// (", name and ")". Row 0 stands for the unknown sensor and has no article number, so nothing
// precedes the blank.
TEST(SensorPresetRows, LinesNameArticleAndModelInTheLanguage)
{
    const QStringList de = WsSensorLines(true);
    // This has to stop the test on failure, since the checks below index into the list.
    ASSERT_EQ(de.size(), enVAREK_WS_Freq_LastItem);
    EXPECT_EQ(de[0], QStringLiteral(" (unbekannter Sensor)"));
    EXPECT_EQ(de[1], QString::fromUtf8(cVAREK_Freq_WS_Sensors[1].sArtNo) + QStringLiteral(" (") +
                         QString::fromUtf8(cVAREK_Freq_WS_Sensors[1].sName_DEU) + QStringLiteral(")"));
    const QStringList en = PreciSensorLines(false);
    ASSERT_EQ(en.size(), enVAREK_Preci_Imp_LastItem);
    EXPECT_EQ(en[0], QStringLiteral(" (unknown sensor)"));
}

// The values are compared with the table entry itself, so a changed sensor table does not break
// the test; only a wrong row or a mixed-up field does.
TEST(SensorPresetRows, ChosenRowGivesItsValuesAndNoRowTheOldAnswer)
{
    const tVAREK_WS_SensorDef &ws = cVAREK_Freq_WS_Sensors[3];
    const TSensorPresetValues w = WsSensorPreset(3);
    EXPECT_EQ(w.dGain, ws.dGain);
    EXPECT_EQ(w.dOffset, ws.dOffset);
    EXPECT_EQ(w.dMin, ws.dMinWS);
    EXPECT_EQ(w.dMax, ws.dMaxWS);
    const tVAREK_Preci_SensorDef &pr = cVAREK_Imp_Preci_Sensors[7];
    const TSensorPresetValues p = PreciSensorPreset(7);
    EXPECT_EQ(p.dOffset, pr.dOffset);
    EXPECT_EQ(p.dMax, pr.dMaxPreci);
    // These are the rows just outside the table: -1, which a list widget reports when nothing is
    // chosen, and the first index past the end. Both must give gain 1, offset 1 and the range 0 to
    // 0 instead of reading beyond the array.
    for (int row : {-1, enVAREK_WS_Freq_LastItem}) {
        const TSensorPresetValues none = WsSensorPreset(row);
        EXPECT_EQ(none.dGain, 1.0);
        EXPECT_EQ(none.dOffset, 1.0);
        EXPECT_EQ(none.dMin, 0.0);
        EXPECT_EQ(none.dMax, 0.0);
    }
    EXPECT_EQ(PreciSensorPreset(enVAREK_Preci_Imp_LastItem).dOffset, 1.0);
}

TEST(TSelWindspeedSensor_Form, OkAppliesTheChosenRowAndCancelChangesNothing)
{
    TSelWindspeedSensor_Form form;
    QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), enVAREK_WS_Freq_LastItem);
    EXPECT_EQ(form.Get_Offset(), 1.0) << "no row chosen yet";

    list->setCurrentRow(0);
    form.findChild<QPushButton *>(QStringLiteral("OK_Button"))->click();
    EXPECT_EQ(form.result(), 1);
    // The channel starts as a MEAN channel, so the later check for COUNTER_FREQ shows that
    // applying a preset also switches the channel type.
    ChannelDesc_t ch = TestChannel(enChType_MEAN, 0, QStringLiteral("K"), enAdcCh_NS2);
    ASSERT_TRUE(ApplyWindSpeedPreset(ch, form.Preset()));
    EXPECT_EQ(ch.sOffset, 0) << "row 0's offset, not the no-row answer";
    EXPECT_EQ(ch.uChType, enChType_COUNTER_FREQ);

    // ChosenRow() gives 0 after Ok and after cancelling alike, so a caller has to look at result()
    // to know whether the choice counts.
    form.findChild<QPushButton *>(QStringLiteral("Abbruch_Button"))->click();
    EXPECT_EQ(form.result(), -1);
    EXPECT_EQ(form.ChosenRow(), 0) << "the last choice stays";
}

TEST(TSelPreciSensor_Form, ListsThePrecipitationRows)
{
    TSelPreciSensor_Form form;
    EXPECT_EQ(form.objectName(), QStringLiteral("SelPreciSensor_Form"));
    QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    ASSERT_EQ(list->count(), enVAREK_Preci_Imp_LastItem);
    // The list row is used directly as the index into the sensor table, so both must keep the same
    // order.
    list->setCurrentRow(2);
    EXPECT_EQ(form.Get_MaxPreci(), cVAREK_Imp_Preci_Sensors[2].dMaxPreci);
    EXPECT_EQ(form.Get_Gain(), cVAREK_Imp_Preci_Sensors[2].dGain);
}

TEST(TSelCalcMode_Form, ChoosesScalarOrVectorAveraging)
{
    TSelCalcMode_Form form;
    auto *group = form.findChild<TRadioGroup *>(QStringLiteral("CalcMode_RadioGroup"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Items(),
              (QStringList{QStringLiteral("skalare Mittelung"), QStringLiteral("vektorielle Mittelung")}));
    EXPECT_FALSE(form.IsCalcMode_Vectorial()) << "the first item at creation";
    form.SetCalcMode_Vectorial(true);
    EXPECT_TRUE(form.IsCalcMode_Vectorial());
    EXPECT_EQ(group->ItemIndex(), 1);
    form.SetCalcMode_Vectorial(false);
    EXPECT_EQ(group->ItemIndex(), 0);
    form.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    EXPECT_EQ(form.result(), 1);
    // The Ok click left the result at 1. Closing the window must overwrite it, or a dismissed
    // dialog would still read as confirmed.
    form.show();
    form.close();
    EXPECT_EQ(form.result(), -1) << "the close box cancels";
}
