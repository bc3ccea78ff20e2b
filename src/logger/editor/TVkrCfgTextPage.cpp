/*
 * Shows the configuration text read-only, with its length and two CRCs below it. The lines and
 * both CRCs live in the shared TConfigState, not in the widgets; the editor and labels are only
 * filled from there. SetLines stores and formats a text and recomputes its length and CRC, while
 * SetLoggerCrc stores the logger's value and then compares the two. A new text therefore keeps the
 * old label colours until a comparison runs.
 */
#include "logger/editor/TVkrCfgTextPage.h"

#include "logger/model/TConfigState.h"
#include "logger/transfer/ConfigWindowText.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Colour of the CRC labels while the CRCs agree.
const QColor kColor_CFG_CRC_Check = Qt::black;
constexpr int kSectionPointSize = 14;

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Works on a copy of the label's own palette, so its other colour roles stay as they are.
void SetTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

// Keeps a reference to state, which must outlive the page.
TVkrCfgTextPage::TVkrCfgTextPage(TConfigState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("VkrCfg_TabSheet"));
    auto *layout = new QVBoxLayout(this);
    VkrCfg_RichEdit = new QTextEdit(this);
    VkrCfg_RichEdit->setObjectName(QStringLiteral("VkrCfg_RichEdit"));
    // The page shows what was built or read; the write job builds its text afresh, so an edit here
    // would only make the length and CRC labels lie.
    VkrCfg_RichEdit->setReadOnly(true);
    VkrCfg_RichEdit->setAcceptRichText(false);
    VkrCfg_RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    // The value parts follow once the text is there.
    VkrCfg_IniLen_Label = NewLabel(this, "VkrCfg_IniLen_Label", ConfigWindowText(kVkrCfgLengthLabel));
    VkrCfg_Ini_CRC_PC_Label = NewLabel(this, "VkrCfg_Ini_CRC_PC_Label", ConfigWindowText(kVkrCfgCrcPcLabel));
    VkrCfg_Ini_CRC_LOGGER_Label = NewLabel(this, "VkrCfg_Ini_CRC_LOGGER_Label", ConfigWindowText(kVkrCfgCrcLoggerLabel));
    layout->addWidget(VkrCfg_RichEdit, 1);
    layout->addWidget(VkrCfg_IniLen_Label);
    layout->addWidget(VkrCfg_Ini_CRC_PC_Label);
    layout->addWidget(VkrCfg_Ini_CRC_LOGGER_Label);
    RetranslateUi();
}

void TVkrCfgTextPage::SetLines(const QStringList &page)
{
    // Stored before the display step, because length and CRC are computed from these lines and not
    // from the editor's content.
    m_state.VkrCfgTextLines = page;
    VkrCfg_RichEdit->setPlainText(page.join(QLatin1Char('\n')));
    // Must follow setPlainText, which replaces the document and with it the earlier section
    // formats.
    FormatVkrCfgRichEdit();
    DisplayVkrCfgRichEditLength();
}

QStringList TVkrCfgTextPage::Lines() const
{
    return m_state.VkrCfgTextLines;
}

void TVkrCfgTextPage::SetLoggerCrc(uint16_t crc)
{
    m_state.wCRC_LOGGER = crc;
    // From here on RetranslateUi rewrites this label; a flag is needed because 0 is also a
    // possible CRC value.
    m_bLoggerCrcShown = true;
    VkrCfg_Ini_CRC_LOGGER_Label->setText(VkrCfgCrcLoggerLabelText(crc));
    Update_CRC_Differencies();
}

void TVkrCfgTextPage::DisplayVkrCfgRichEditLength()
{
    const QStringList &lines = m_state.VkrCfgTextLines;
    m_state.wCRC_PC = VkrCfgTextCrc(lines);
    VkrCfg_IniLen_Label->setText(VkrCfgLengthLabelText(VkrCfgTextLength(lines)));
    VkrCfg_Ini_CRC_PC_Label->setText(VkrCfgCrcPcLabelText(m_state.wCRC_PC));
}

// Formats each block that starts with '['. The cursor edits the document directly, which the
// editor's read-only mode does not prevent.
void TVkrCfgTextPage::FormatVkrCfgRichEdit()
{
    QTextCharFormat section;
    section.setFontWeight(QFont::Bold);
    section.setFontPointSize(kSectionPointSize);
    section.setForeground(kColor_CFG_CRC_Check);
    section.clearBackground();
    QTextCursor cursor(VkrCfg_RichEdit->document());
    for (QTextBlock block = VkrCfg_RichEdit->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QLatin1Char('[')))
            continue;
        cursor.setPosition(block.position());
        // A block's length counts its paragraph separator, so one is taken off: "[AB]" has length
        // 5 and the selection covers its 4 characters.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(section);
    }
}

// Colours both labels alike from the CRCs in m_state and changes neither value. The result is
// always 0.
int TVkrCfgTextPage::Update_CRC_Differencies()
{
    const QColor color = m_state.wCRC_PC == m_state.wCRC_LOGGER ? kColor_CFG_CRC_Check : QColor(Qt::yellow);
    SetTextColor(VkrCfg_Ini_CRC_PC_Label, color);
    SetTextColor(VkrCfg_Ini_CRC_LOGGER_Label, color);
    return 0;
}

void TVkrCfgTextPage::RetranslateUi()
{
    // Runs before the value texts are written, so that the labels end up with their values.
    RetranslateFormTexts(this);
    // The values' captions follow the language; what the labels show before any text stays.
    if (!m_state.VkrCfgTextLines.isEmpty())
        DisplayVkrCfgRichEditLength();
    if (m_bLoggerCrcShown)
        VkrCfg_Ini_CRC_LOGGER_Label->setText(VkrCfgCrcLoggerLabelText(m_state.wCRC_LOGGER));
}

void TVkrCfgTextPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
