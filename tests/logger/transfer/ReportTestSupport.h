#pragma once
// Shared pieces of the report tests: a configuration to fill, readers of the pure layout, and the
// poppler tools that read the written PDF back (page size and count, fonts, words with their
// positions, page pictures).

#include "core/Win1252.h"
#include "logger/transfer/ReportChannels.h"
#include "logger/transfer/ReportLayout.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A configuration with every slot free; the reports read it as the working copy.
struct TTestConfig {
    tDeviceDescList devices{};
    tChannelDescList channels{};
    tVKR_GeneralSettings genSett{};

    TReportInput Input(const char *language = "DEU") const
    {
        return TReportInput{devices, channels, genSett, QString::fromLatin1(language)};
    }

    template <std::size_t N>
    static void Put(std::array<uint8_t, N> &field, const QString &text)
    {
        field.fill(0);
        const QByteArray bytes = Win1252::fromUnicode(text).left(static_cast<int>(N));
        std::memcpy(field.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    // An archived mean-value channel of the logger itself (no device).
    ChannelDesc_t &Channel(int i, const QString &name, int archIndex = 1, uint8_t tot = 4, uint8_t post = 1)
    {
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uTotDigits = tot;
        ch.uPostDigits = post;
        ch.uArchiving = 1;
        ch.uArchIndex = static_cast<uint8_t>(archIndex);
        ch.uDevDescIndex = 10;
        Put(ch.uChName_ger, name);
        Put(ch.uChName_eng, name);
        Put(ch.uChUnit_ger, QStringLiteral("°C"));
        Put(ch.uChUnit_eng, QStringLiteral("°C"));
        return ch;
    }
};

// ---- the layout ----

inline std::vector<const TReportText *> PageTexts(const TReportPage &page)
{
    std::vector<const TReportText *> texts;
    for (const TReportItem &item : page.items)
        if (const auto *t = std::get_if<TReportText>(&item))
            texts.push_back(t);
    return texts;
}

inline const TReportText *FindText(const TReportPage &page, const QString &text)
{
    for (const TReportText *t : PageTexts(page))
        if (t->text == text)
            return t;
    return nullptr;
}

// One table row of a page: the cells that share a top edge, with their texts and fill.
struct TRowView {
    double top = 0;
    double bottom = 0;
    QStringList texts;
    std::vector<QRectF> cells;
    QColor fill;
};

inline std::vector<TRowView> PageRows(const TReportPage &page)
{
    std::vector<TRowView> rows;
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const auto *cell = std::get_if<TReportCell>(&page.items[i]);
        if (!cell)
            continue;
        if (rows.empty() || std::abs(rows.back().top - cell->rect.top()) > 0.01)
            rows.push_back(TRowView{cell->rect.top(), cell->rect.bottom(), {}, {}, cell->fill});
        rows.back().cells.push_back(cell->rect);
        const auto *text = i + 1 < page.items.size() ? std::get_if<TReportText>(&page.items[i + 1]) : nullptr;
        rows.back().texts << (text ? text->text : QString());
    }
    return rows;
}

// All rows of a document, page after page, with their page index.
struct TDocRow {
    int page;
    TRowView row;
};
inline std::vector<TDocRow> DocumentRows(const TReportDocument &doc)
{
    std::vector<TDocRow> all;
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const TRowView &r : PageRows(doc.pages[p]))
            all.push_back({static_cast<int>(p), r});
    return all;
}

// Position and length of the data rows (heading rows left out), as "pos/len" pairs.
inline QStringList PositionsAndLengths(const TReportDocument &doc)
{
    QStringList out;
    for (const TDocRow &r : DocumentRows(doc))
        if (r.row.texts.value(0) != QLatin1String("Position"))
            out << r.row.texts.value(0) + QLatin1Char('/') + r.row.texts.value(1);
    return out;
}

// ---- the written PDF, read by poppler ----

inline QByteArray RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

inline QString PdfInfo(const QString &pdf)
{
    return QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
}

inline int PdfPageCount(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString PdfLayoutText(const QString &pdf)
{
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// A word of the PDF with its box in mm from the top left corner of its page (1-based).
struct TPdfWord {
    int page;
    QString text;
    double x0, y0, x1, y1;
};

inline std::vector<TPdfWord> PdfWords(const QString &pdf)
{
    const QString html =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<TPdfWord> words;
    const double mm = 25.4 / 72.0;
    int page = 0;
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({page, text, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                         m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return words;
}

inline const TPdfWord *FindWord(const std::vector<TPdfWord> &words, const QString &text, int page = 0)
{
    for (const TPdfWord &w : words)
        if (w.text == text && (page == 0 || w.page == page))
            return &w;
    return nullptr;
}

// Page (1-based) rendered at dpi.
inline QImage PdfPageImage(const QString &pdf, int page, int dpi, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
