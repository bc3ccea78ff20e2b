/*
 * Paints single cells of the time slice grid into small images and judges the delegate by the
 * pixels. The helper struct keeps the flag table, the delegate and the model together; the
 * delegate reads the table through a pointer, so flags set before a Paint() call take effect
 * without telling it. A pixel near the corner gives the background colour, while the number and
 * position of dark pixels give the weight and alignment of the text.
 */
#include "logger/editor/TTimeSliceDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

struct TCellPainter {
    // Declared before the delegate, which is given its address.
    TTimeSliceDelegate::TFlags flags{};
    TTimeSliceDelegate delegate{&flags};
    QStandardItemModel model{VKR_TIME_SLICE_ROWS, VKR_TIME_SLICE_COLS};

    QImage Paint(int row, int col, const QString &text, QStyle::State state = QStyle::State_Enabled)
    {
        model.setData(model.index(row, col), text);
        QImage img(80, 20, QImage::Format_RGB32);
        // Magenta is not an expected cell colour, so a background the delegate left unpainted
        // shows up.
        img.fill(Qt::magenta);
        QStyleOptionViewItem opt;
        opt.rect = img.rect();
        opt.palette = QApplication::palette();
        opt.font = QApplication::font();
        opt.state = state;
        QPainter p(&img);
        delegate.paint(&p, opt, model.index(row, col));
        return img;
    }
};

// Counts the dark pixels, which are the text: yellow and magenta have a lightness of 127 and white
// has 255, so backgrounds stay above the limit. Without dark pixels, leftmost is the image width.
int Ink(const QImage &img, int *leftmost = nullptr)
{
    int count = 0;
    int left = img.width();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y).lightness() < 100) {
                ++count;
                left = std::min(left, x);
            }
        }
    }
    if (leftmost)
        *leftmost = left;
    return count;
}

TEST(TTimeSliceDelegate, FlaggedCellsAreYellowCaptionsNever)
{
    TCellPainter c;
    c.flags[2][3] = true;
    // Row 0 and column 0 hold the captions. Their flags are set on purpose, to show that they are
    // ignored.
    c.flags[0][1] = true;
    c.flags[1][0] = true;
    EXPECT_EQ(c.Paint(2, 3, QString()).pixelColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(c.Paint(2, 3, QString(), QStyle::State_Enabled | QStyle::State_Selected).pixelColor(1, 1),
              QColor(Qt::yellow));
    EXPECT_EQ(c.Paint(2, 2, QString()).pixelColor(1, 1), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(c.Paint(2, 2, QString(), QStyle::State_Enabled | QStyle::State_Selected).pixelColor(1, 1),
              QColor(Qt::white));
    EXPECT_NE(c.Paint(0, 1, QString()).pixelColor(1, 1), QColor(Qt::yellow));
    EXPECT_NE(c.Paint(1, 0, QString()).pixelColor(1, 1), QColor(Qt::yellow));
}

TEST(TTimeSliceDelegate, CaptionsAreBoldAndCentredValuesLeftAligned)
{
    TCellPainter c;
    int captionLeft = 0;
    int valueLeft = 0;
    const int captionInk = Ink(c.Paint(0, 1, QStringLiteral("Beginn")), &captionLeft);
    const int valueInk = Ink(c.Paint(1, 1, QStringLiteral("Beginn")), &valueLeft);
    // Guards the comparisons below, which mean nothing if no text was drawn.
    ASSERT_GT(valueInk, 0);
    // Both cells show the same word in the same font, so more ink means bolder strokes.
    EXPECT_GT(captionInk, valueInk);
    EXPECT_LT(valueLeft, 4);
    EXPECT_GT(captionLeft, valueLeft + 4);
}

}  // namespace
