/*
 * Checks the conversion between mm and pixels for several papers, and then for the page the report
 * is drawn on.
 */
#include "logger/transfer/TUnitConv.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
    const char *what;
    TUnitConv::TPdfPaperSize size;
    bool landscape;
    int dpi;
    // The cases at 150 dpi pass 1 and get the paper's size instead; with dpi 0 these values are
    // kept.
    int pixWidthIn, pixHeightIn;
    int pixWidth, pixHeight;
    double mmWidth, mmHeight;
};

class TUnitConvSizes : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(TUnitConvSizes, DerivesPixelsAndScalesFromPaperAndResolution)
{
    const GeometryCase &c = GetParam();
    const TUnitConv g(c.pixWidthIn, c.pixHeightIn, c.size, c.landscape, c.dpi);
    EXPECT_EQ(g.iPWidth, c.pixWidth);
    EXPECT_EQ(g.iPHeight, c.pixHeight);
    EXPECT_DOUBLE_EQ(g.dPWidth, c.mmWidth);
    EXPECT_DOUBLE_EQ(g.dPHeight, c.mmHeight);
    // The scale comes from the whole pixel count, not from the resolution: 1240 / 210 = 5.9048
    // pixels per mm, against 150 / 25.4 = 5.9055.
    EXPECT_DOUBLE_EQ(g.dHorScale_mm2Pix, c.pixWidth / c.mmWidth);
    EXPECT_DOUBLE_EQ(g.dVertScale_Pix2mm, c.mmHeight / c.pixHeight);
}

// A4 at 150 dpi: 210 / 25.4 * 150 = 1240.2 and 297 / 25.4 * 150 = 1753.9, rounded to 1240 and
// 1754.
INSTANTIATE_TEST_SUITE_P(
    Papers, TUnitConvSizes,
    ::testing::Values(GeometryCase{"A4 portrait", TUnitConv::psA4, false, 150, 1, 1, 1240, 1754, 210, 297},
                      GeometryCase{"A3 portrait", TUnitConv::psA3, false, 150, 1, 1, 1754, 2480, 297, 420},
                      GeometryCase{"A4 landscape", TUnitConv::psA4, true, 150, 1, 1, 1754, 1240, 297, 210},
                      GeometryCase{"letter counts as A4", TUnitConv::psLetter, false, 150, 1, 1, 1240, 1754, 210, 297},
                      GeometryCase{"resolution 0 keeps pixels", TUnitConv::psA4, false, 0, 1000, 2000, 1000, 2000,
                                   210, 297}));

TEST(TUnitConv, ReportPageHasItsMarginsInPixels)
{
    const TUnitConv g = ReportPageGeometry();
    EXPECT_EQ(g.Hor_mm2Pix(10), 59);
    // 287 * 1754 / 297 = 1694.9, so the result is rounded, not cut off.
    EXPECT_EQ(g.Vert_mm2Pix(287), 1695);
    EXPECT_EQ(g.GetHorMin_Pix(), 59);
    EXPECT_EQ(g.GetHorMax_Pix(), 1181);
    EXPECT_DOUBLE_EQ(g.GetHorMax_mm(), 200);
    EXPECT_DOUBLE_EQ(g.GetVertMin_mm(), 10);
    EXPECT_DOUBLE_EQ(g.GetVertMax_mm(), 287);
}

}  // namespace
