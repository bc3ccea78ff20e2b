#pragma once
#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a serial port: the test holds the master as the instrument's
// end, the code under test opens the slave through its COM port number (VDU_COM_PORTS "COMn=path",
// restored when the pair goes). The slave keeps the pty's default (cooked, echoing) settings until
// the code under test sets it up, so a link that forgets raw mode is caught.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return m_master >= 0; }
    int master() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

    // Maps COM<portNo> to the slave; returns the serial interface string "COMn,<baud>,0,0,8,0,".
    QString mapToComPort(int portNo, int baudrate = 9600);

    bool write(const QByteArray &data, int timeoutMs = 5000) const;
    QByteArray read(int n, int timeoutMs = 5000) const;
    QByteArray readUntilQuiet(int quietMs = 50) const;

    // The slave side's settings as the code under test left them (ptys keep the baud rate, CSTOPB
    // and the raw-mode flags; they force 8 data bits and drop parity).
    int slaveBaudrate() const;
    bool slaveIsRaw() const;
    bool slaveHasTwoStopBits() const;
    // The slave's input flags (termios c_iflag), and setting some as another program might leave them.
    unsigned slaveInputFlags() const;
    bool addSlaveInputFlags(unsigned flags) const;

    // The instrument goes away: the slave sees a hang-up.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QByteArray m_oldEnv;
    bool m_hadEnv = false;
    bool m_mapped = false;
};

// termios2 speed of a tty (<asm/termbits.h> cannot live beside <termios.h>); -1 on failure.
int PtyBaudrateOf(int fd);
