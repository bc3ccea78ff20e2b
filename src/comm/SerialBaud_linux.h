#pragma once

// Baud rates without a termios constant go through termios2 (BOTHER); <asm/termbits.h> cannot live
// beside <termios.h>, hence a file of their own. Both return 0 or the system error.
int SetCustomBaudrate(int fd, int baudrate);
int GetBaudrate(int fd, int &baudrate);
