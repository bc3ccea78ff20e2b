/*
 * Lays out a report and paints it as an A4 PDF. The writer is configured first, because the layout
 * measures its texts with the writer's font metrics; the layout function then fills a canvas, and
 * the finished document is painted page by page. Both steps use the same geometry, so their pixel
 * positions agree. Writing goes through a save file that replaces the target only on commit, so a
 * failure before that leaves an existing file as it was.
 */
#include "logger/transfer/ReportPainter.h"

#include "logger/transfer/ReportFrame.h"
#include "logger/transfer/ReportProductData.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

TUnitConv WriterGeometry(const QPdfWriter &writer)
{
    // With a resolution above 0 the geometry derives its pixel size from the paper: 210 / 25.4 *
    // 150 gives a width of 1240, whatever the writer reports.
    return TUnitConv(writer.width(), writer.height(), TUnitConv::psA4, false, kReportDpi);
}

TReportDocument LayoutOn(QPdfWriter &writer, const TReportLayoutFn &layout)
{
    const TUnitConv geometry = WriterGeometry(writer);
    TReportCanvas canvas(TReportMetrics(&writer, geometry), geometry);
    canvas.AddPage();
    layout(canvas);
    // The document holds values only, so it can outlive the canvas and the writer it was measured
    // on.
    return canvas.Take();
}

struct TItemPainter {
    QPainter &p;
    const TReportCanvas &px;  // for the mm to pixel conversion

    void operator()(const TReportCell &c) const
    {
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine));
        p.setBrush(QBrush(c.fill, Qt::SolidPattern));
        p.drawRect(px.PixRect(c.rect));
    }
    void operator()(const TReportText &t) const
    {
        p.setFont(ReportQFont(t.font, px.Geometry()));
        p.setPen(Qt::black);
        p.drawText(px.PixRect(t.rect), t.flags, t.text);
    }
    void operator()(const TReportLine &l) const
    {
        const TUnitConv &g = px.Geometry();
        p.setPen(QPen(l.colour, l.iWidth_px, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPoint(g.Hor_mm2Pix(l.from.x()), g.Vert_mm2Pix(l.from.y())),
                   QPoint(g.Hor_mm2Pix(l.to.x()), g.Vert_mm2Pix(l.to.y())));
    }
    void operator()(const TReportImage &i) const
    {
        if (i.sResourceName == QLatin1String(ReportProductData::kLogoResourceName))
            p.drawImage(px.PixRect(i.rect), ReportLogo());
    }
};

QString WriteError(const QString &sFileName, const QString &sReason)
{
    return QCoreApplication::translate("TConfig_Form", "Der Bericht kann nicht geschrieben werden: %1 (%2)")
        .arg(sFileName, sReason);
}

}  // namespace

void ConfigureReportWriter(QPdfWriter &writer, const QString &sTitle)
{
    writer.setResolution(kReportDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Varek Device Utility"));
    writer.setTitle(sTitle);
}

void PaintReport(QPdfWriter &writer, const TReportDocument &doc, const TUnitConv &geometry)
{
    // The canvas is used for its conversions only.
    const TReportCanvas conv(TReportMetrics(&writer, geometry), geometry);
    QPainter painter(&writer);
    const TItemPainter draw{painter, conv};
    bool first = true;
    for (const TReportPage &page : doc.pages) {
        // A new writer already stands on its first page; calling newPage() for that one too would
        // put a blank sheet in front.
        if (!first)
            writer.newPage();
        first = false;
        for (const TReportItem &item : page.items)
            std::visit(draw, item);
    }
    painter.end();
}

int WriteReportPdf(const QString &sFileName, const QString &sTitle, const TReportLayoutFn &layout, QString *psError)
{
    auto fail = [&](const QString &reason) {
        if (psError)
            *psError = WriteError(sFileName, reason);
        return -1;
    };
    if (ReportLogo().isNull())
        return fail(QCoreApplication::translate("TConfig_Form", "Logo fehlt"));
    QSaveFile file(sFileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        // The writer lives only in this block, so it is gone before the file is checked and
        // committed.
        QPdfWriter writer(&file);
        ConfigureReportWriter(writer, sTitle);
        const TReportDocument doc = LayoutOn(writer, layout);
        PaintReport(writer, doc, WriterGeometry(writer));
    }
    if (file.error() != QFileDevice::NoError) {
        // The reason is copied first because cancelWriting() puts an error text of its own in its
        // place.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return 0;
}

TReportDocument LayoutReport(const TReportLayoutFn &layout)
{
    // Declared before the writer, so it is destroyed after the writer that points to it.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    ConfigureReportWriter(writer, QString());
    return LayoutOn(writer, layout);
}
