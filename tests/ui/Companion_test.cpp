/*
 * Checks the position computed for a companion window from rectangles alone, without creating a
 * window. The place beside the owner comes first, right before left. Failing that, the given
 * fallback or a cascade is used, then shifted to stay on the screen and off the title bar and the
 * rectangles to keep clear. All coordinates are screen coordinates.
 */
#include "ui/Companion.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1280, 800);
const QRect kOkButton(1180, 760, 80, 30);

// An owner window with a 30-pixel title bar.
struct Owner {
    QRect frame;
    QRect client() const { return frame.adjusted(0, 30, 0, 0); }
};

struct PlacementCase {
    const char *what;
    Owner owner;
    QSize size;
    // Left empty, the cascade applies: 24 pixels right and down from the client's corner, so (0,
    // 30) gives (24, 54).
    std::optional<QPoint> fallback;
    QList<QRect> keepClear;
    QPoint expected;
};

}  // namespace

TEST(CompanionPosition, BesideTheOwnerWhereThereIsRoomElseOffItsTitleBarAndButtons)
{
    // At y 500 a height of 300 reaches 800 and covers the button that starts at 760, hence 760 -
    // 300 = 460. With a height of 760, clearing the button would need y 0, which covers the title
    // bar, so y 30 wins.
    const QList<PlacementCase> cases = {
        {"room on the right", {QRect(0, 0, 600, 400)}, QSize(300, 200), {}, {}, QPoint(600, 0)},
        {"room on the left only", {QRect(900, 100, 380, 400)}, QSize(300, 200), {}, {}, QPoint(600, 100)},
        {"beside, kept on the screen", {QRect(0, 700, 600, 100)}, QSize(300, 200), {}, {}, QPoint(600, 600)},
        {"no room: cascaded from the client's top-left", {kScreen}, QSize(400, 300), {}, {}, QPoint(24, 54)},
        {"no room: the owner's own rule where it covers nothing", {kScreen}, QSize(400, 300), QPoint(880, 250),
         {kOkButton}, QPoint(880, 250)},
        {"over the Ok button: moved up just above it", {kScreen}, QSize(400, 300), QPoint(880, 500), {kOkButton},
         QPoint(880, 460)},
        {"over the title bar: moved just below it", {kScreen}, QSize(400, 300), QPoint(880, 0), {kOkButton},
         QPoint(880, 30)},
        {"off the screen's edge: pulled in", {kScreen}, QSize(400, 300), QPoint(1100, 200), {}, QPoint(880, 200)},
        {"too tall to clear both: the title bar stays free", {QRect(0, 0, 1280, 800)}, QSize(400, 760),
         QPoint(880, 0), {kOkButton}, QPoint(880, 30)},
    };
    for (const PlacementCase &c : cases)
        EXPECT_EQ(CompanionPosition(c.owner.frame, c.owner.client(), c.size, kScreen, c.fallback, c.keepClear),
                  c.expected)
            << c.what;
}
