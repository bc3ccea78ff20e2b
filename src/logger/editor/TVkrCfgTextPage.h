#pragma once
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QLabel;
class QTextEdit;
struct TConfigState;

// The configuration window's page of the configuration text: the text as it was last built or read,
// its length, its CRC and the CRC the logger reports. The labels turn yellow while the two CRCs
// differ, that is while the text on the page is not the configuration the logger holds.
class TVkrCfgTextPage : public QWidget
{
    Q_OBJECT
public:
    TVkrCfgTextPage(TConfigState &state, QWidget *parent = nullptr);
    void RetranslateUi();

    // Replaces the text, sets section lines bold and recomputes length and CRC. The colours wait for
    // Update_CRC_Differencies (SetLoggerCrc runs it), as the read job compares once the logger's CRC is in.
    void SetLines(const QStringList &page);
    QStringList Lines() const;
    // The CRC the logger reported: its label, wCRC_LOGGER and the colours.
    void SetLoggerCrc(uint16_t crc);

    // Recomputes wCRC_PC and the length from the page's lines and writes both labels.
    void DisplayVkrCfgRichEditLength();
    void FormatVkrCfgRichEdit();
    int Update_CRC_Differencies();

    QTextEdit *VkrCfg_RichEdit;
    QLabel *VkrCfg_IniLen_Label;
    QLabel *VkrCfg_Ini_CRC_PC_Label;
    QLabel *VkrCfg_Ini_CRC_LOGGER_Label;

protected:
    void changeEvent(QEvent *event) override;

private:
    TConfigState &m_state;
    bool m_bLoggerCrcShown = false;
};
