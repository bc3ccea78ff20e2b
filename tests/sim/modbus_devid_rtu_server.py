#!/usr/bin/python3
"""Modbus RTU server for the tests, built on pymodbus' own RTU framer, request decoder and device
identification: it answers on the slave side of a pseudo-terminal, so the tests get an answer from
an implementation other than ours.

Usage: modbus_devid_rtu_server.py PTY_PATH UNIT_ID LIFETIME_SECONDS
Prints "READY" once the pty is open and ends by itself after LIFETIME_SECONDS.
pyserial is not needed: the pty is read and written with plain os calls.
"""
import os
import select
import sys
import termios
import time
import tty

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext, ModbusSequentialDataBlock
from pymodbus.device import ModbusControlBlock, ModbusDeviceIdentification
from pymodbus.factory import ServerDecoder
from pymodbus.framer.rtu_framer import ModbusRtuFramer


def make_identity():
    identity = ModbusDeviceIdentification(
        info_name={
            "VendorName": "Simulated Maker",
            "ProductCode": "SIM-43",
            "MajorMinorRevision": "1.2",
            "VendorUrl": "http://localhost/",
            "ProductName": "Sim Station",
            "ModelName": "Sim Model",
            "UserApplicationName": "devid test",
        }
    )
    return identity


def main():
    path, unit, lifetime = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd, termios.TCSANOW)
    ModbusControlBlock().Identity.update(make_identity())
    store = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, [0] * 100),
                               ir=ModbusSequentialDataBlock(0, [0] * 100))
    context = ModbusServerContext(slaves={unit: store}, single=False)
    framer = ModbusRtuFramer(ServerDecoder(), client=None)

    def answer(request):
        response = request.execute(context[request.unit_id])
        response.unit_id = request.unit_id
        os.write(fd, framer.buildPacket(response))

    print("READY", flush=True)
    deadline = time.monotonic() + lifetime
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            data = os.read(fd, 512)
        except OSError:
            break
        if not data:
            break
        framer.processIncomingPacket(data, answer, unit=[unit], single=False)
    os.close(fd)


if __name__ == "__main__":
    main()
