/*
 * Derives the page size and the scales between millimetres and pixels. The constructor runs
 * CalcScaling() and the conversions read its results, so it has to run again after a change to the
 * public paper size, orientation or resolution fields.
 */
#include "logger/transfer/TUnitConv.h"

#include <cmath>
#include <utility>

namespace {

// Rounds halves to even, as the page geometry always has.
int32_t RoundEven(double v)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

TUnitConv::TUnitConv(int32_t iPixWidth, int32_t iPixHeight, TPdfPaperSize paperSize, bool bLandscape, int32_t iDpi)
    : iDotPerInch(iDpi), bQuerForm(bLandscape), iPWidth(iPixWidth), iPHeight(iPixHeight), PSize(paperSize)
{
    CalcScaling();
}

void TUnitConv::CalcScaling()
{
    if (PSize == psA3) {
        dPWidth = 297;
        dPHeight = 420;
    } else {
        dPWidth = 210;
        dPHeight = 297;
    }
    if (bQuerForm)
        std::swap(dPWidth, dPHeight);
    if (iDotPerInch > 0) {
        iPWidth = RoundEven(dPWidth / 25.4 * iDotPerInch);
        iPHeight = RoundEven(dPHeight / 25.4 * iDotPerInch);
    }
    // Taken from the rounded pixel size, so the full 210 mm of an A4 page land exactly on 1240
    // pixels.
    dHorScale_Pix2mm = dPWidth / iPWidth;
    dVertScale_Pix2mm = dPHeight / iPHeight;
    dHorScale_mm2Pix = iPWidth / dPWidth;
    dVertScale_mm2Pix = iPHeight / dPHeight;
}

int32_t TUnitConv::GetHorMin_Pix() const
{
    // On A4 at 150 dots per inch this is 10 * 1240 / 210 = 59.05, so pixel 59.
    return RoundEven(dRandXLinks * dHorScale_mm2Pix);
}

int32_t TUnitConv::GetHorMax_Pix() const
{
    return RoundEven((dPWidth - dRandXRechts) * dHorScale_mm2Pix);
}

int32_t TUnitConv::Hor_mm2Pix(double mm) const
{
    return RoundEven(mm * dHorScale_mm2Pix);
}

int32_t TUnitConv::Vert_mm2Pix(double mm) const
{
    return RoundEven(mm * dVertScale_mm2Pix);
}

TUnitConv ReportPageGeometry()
{
    return TUnitConv(1240, 1754, TUnitConv::psA4, false, kReportDpi);
}
