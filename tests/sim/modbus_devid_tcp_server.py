#!/usr/bin/python3
"""Modbus TCP server for the tests, built on pymodbus' own MBAP framer, request decoder and device
identification: it answers on a loopback port, so the tests get an answer from an implementation
other than ours.

Usage: modbus_devid_tcp_server.py UNIT_ID LIFETIME_SECONDS
Prints "READY <port>" once it listens on an ephemeral loopback port and ends by itself after
LIFETIME_SECONDS. One client at a time.
"""
import os
import select
import socket
import sys
import time

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext, ModbusSequentialDataBlock
from pymodbus.device import ModbusControlBlock
from pymodbus.factory import ServerDecoder
from pymodbus.framer.socket_framer import ModbusSocketFramer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from modbus_devid_rtu_server import make_identity  # noqa: E402  one identity for both servers


def main():
    unit, lifetime = int(sys.argv[1]), float(sys.argv[2])
    ModbusControlBlock().Identity.update(make_identity())
    store = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, [0] * 100),
                               ir=ModbusSequentialDataBlock(0, [0] * 100))
    context = ModbusServerContext(slaves={unit: store}, single=False)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("READY %d" % listener.getsockname()[1], flush=True)
    deadline = time.monotonic() + lifetime
    conn = None
    framer = None
    while time.monotonic() < deadline:
        watched = [conn] if conn else [listener]
        ready, _, _ = select.select(watched, [], [], 0.05)
        if not ready:
            continue
        if conn is None:
            conn, _ = listener.accept()
            framer = ModbusSocketFramer(ServerDecoder(), client=None)
            continue
        data = conn.recv(512)
        if not data:
            conn.close()
            conn = None
            continue

        def answer(request, conn=conn, framer=framer):
            response = request.execute(context[request.unit_id])
            response.unit_id = request.unit_id
            response.transaction_id = request.transaction_id
            response.protocol_id = request.protocol_id
            conn.sendall(framer.buildPacket(response))

        framer.processIncomingPacket(data, answer, unit=[unit], single=False)
    if conn:
        conn.close()
    listener.close()


if __name__ == "__main__":
    main()
