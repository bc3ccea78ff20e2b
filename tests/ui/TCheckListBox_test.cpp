/*
 * Checks the check list box and the radio group as live widgets that are never shown. Both suites
 * use one fixture, which provides the application object; each test builds its own widget, so no
 * selection carries over. The tests drive the widgets from the program and then read back their
 * state and signals.
 */
#include "ui/TCheckListBox.h"
#include "ui/TRadioGroup.h"

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The widgets need an application object; one serves every test of this program.
class WidgetTest : public ::testing::Test
{
protected:
    // Runs once for each suite name, so twice with the two aliases below. The qApp check keeps a
    // second application object from being created.
    static void SetUpTestSuite()
    {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "vdu_ui_tests";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
};

using CheckListBox = WidgetTest;
using RadioGroup = WidgetTest;

TEST_F(CheckListBox, StateRoundTripsAndTicksOnlyWhatItNames)
{
    TCheckListBox box;
    // A shorter tick list leaves the remaining entries unticked.
    box.SetState({{"COM1", "COM3", "COM5"}, {true, false}}, [](const QString &p) { return "/dev/" + p; });
    const TCheckListState s = box.State();
    EXPECT_EQ(s.slItems, (QStringList{"COM1", "COM3", "COM5"}));
    EXPECT_EQ(s.abChecked, (QList<bool>{true, false, false}));
    EXPECT_EQ(s.CheckedItems(), QStringList{"COM1"});
    EXPECT_EQ(box.item(1)->toolTip(), "/dev/COM3");
    // The entry b has no tick value at all and counts as unticked, so a state built by hand may
    // also carry a short list.
    EXPECT_EQ(TCheckListState({{"a", "b"}, {true}}).CheckedItems(), QStringList{"a"});
}

TEST_F(CheckListBox, ProgramChangesAreMarkedAsFilling)
{
    TCheckListBox box;
    QList<bool> fillingSeen;
    QObject::connect(&box, &QListWidget::itemChanged, [&] { fillingSeen.append(box.Filling()); });
    box.SetState({{"9600"}, {false}});
    box.Toggle(box.item(0));
    EXPECT_EQ(box.item(0)->checkState(), Qt::Checked);
    // Toggle has just ticked the entry, so this is a real change; setting the state it already has
    // would emit no itemChanged. The signal arrives at once, which makes it the last one recorded.
    box.item(0)->setCheckState(Qt::Unchecked);  // as a click on the box does
    ASSERT_FALSE(fillingSeen.isEmpty());
    EXPECT_FALSE(fillingSeen.last());
    fillingSeen.removeLast();
    for (bool filling : fillingSeen)
        EXPECT_TRUE(filling);
    box.Toggle(nullptr);  // nothing happens
    EXPECT_FALSE(box.Filling());
}

TEST_F(RadioGroup, RemovingAnItemRenumbersTheOnesAfterIt)
{
    TRadioGroup group(QStringLiteral("Modus"));
    group.SetItems({"Lesen", "Schreiben", "Beides"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    // The choice stays with its button, not its number: Beides was 2 and becomes 1.
    group.RemoveItem(0);
    EXPECT_EQ(group.Items(), (QStringList{"Schreiben", "Beides"}));
    EXPECT_EQ(group.ItemIndex(), 1);

    QSignalSpy clicked(&group, &TRadioGroup::ItemClicked);
    group.Button(0)->click();
    ASSERT_EQ(clicked.size(), 1);
    // The signal carries the new number: Schreiben was 1 before the removal and now reports 0.
    EXPECT_EQ(clicked[0][0].toInt(), 0);

    // "No choice" unticks every button, which an exclusive group would not do by itself.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    // An index beyond the two remaining buttons yields null, so callers must check before using
    // the result.
    EXPECT_EQ(group.Button(5), nullptr);
}

}  // namespace
