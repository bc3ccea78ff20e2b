/*
 * Sets and reads a port's speed as a plain number through the kernel's termios2 calls.
 */
#include "comm/SerialBaud_linux.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

int SetCustomBaudrate(int fd, int baudrate)
{
    struct termios2 tio {};
    // The current settings are read first, so that framing and flags survive the change.
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return errno;
    tio.c_cflag &= ~CBAUD;
    tio.c_cflag |= BOTHER;
    // The input speed has its own bit field, shifted by IBSHIFT, and must be set as well.
    tio.c_cflag &= ~(CBAUD << IBSHIFT);
    tio.c_cflag |= BOTHER << IBSHIFT;
    tio.c_ispeed = static_cast<speed_t>(baudrate);
    tio.c_ospeed = static_cast<speed_t>(baudrate);
    if (ioctl(fd, TCSETS2, &tio) != 0)
        return errno;
    return 0;
}

int GetBaudrate(int fd, int &baudrate)
{
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return errno;
    // Only the output speed is reported.
    baudrate = static_cast<int>(tio.c_ospeed);
    return 0;
}
