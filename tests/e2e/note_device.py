#!/usr/bin/env python3
"""Plays the Braille Note 40A at the far end of a serial line: a
pseudo-terminal pair, the editor opening the slave side as its serial port.

  note_device.py serve DIR   the device: writes the slave's path to DIR/slave,
                             appends every byte it receives to DIR/got,
                             answers the model question with '4', and takes
                             commands from the FIFO DIR/cmd:
                               key HH    sends the key byte 0xHH
                               xoff, xon the flow control bytes
                               unplug    the device goes away (the line ends)
  note_device.py show DIR    prints what the display shows now: the cells,
                             a '|', the cursor's cell (0: none)
"""
import os
import pty
import select
import sys

ESC = 0x1B
CURSOR_Y = [
    0x80, 0x7B, 0x15, 0x3F, 0xDB, 0x9B, 0xFB, 0x31, 0xF7, 0x7F, 0x93, 0x3B, 0x8C, 0x33, 0x8E, 0x39,
    0x37, 0x51, 0x71, 0x55, 0x57, 0x53, 0x75, 0x77, 0x73, 0x35, 0x97, 0x17, 0xD3, 0x9D, 0x3D, 0x9F,
    0x19, 0x91, 0xD1, 0x99, 0x9D, 0x95, 0xD9, 0xDD, 0xD5, 0x59, 0x5D, 0xB1, 0xF1, 0xB9, 0xBD, 0xB5,
    0xF9, 0xFD, 0xF5, 0x79, 0x7D, 0xB3, 0xF3, 0x5F, 0xBB, 0xBF, 0xB7, 0x5B, 0xD7, 0xDF, 0x1E, 0x1F,
]


def cursor_x(c):
    if c == ord('^'):
        return ord('u')
    return ord('e') if chr(c) in ' ,.=' else ord('d')


def cell_of(x, y):
    for c in range(0x20, 0x60):
        cy = 0xFD if c == ord('^') else CURSOR_Y[c - 0x20]
        if cursor_x(c) == x and cy == y:
            return c
    return ord('?')


def shown(data):
    """The display after these bytes: its cells and the cursor's cell."""
    cells, pos, cursor, i, after_lf = [], 0, 0, 0, False

    def put(c, is_cursor):
        nonlocal pos, cursor
        while len(cells) <= pos:
            cells.append(ord(' '))
        cells[pos] = c
        if is_cursor:
            cursor = pos + 1
        pos += 1

    while i < len(data):
        b = data[i]
        if b == ESC and i + 2 < len(data) and data[i + 1] == ESC:
            cmd = data[i + 2]
            if cmd in b'deu':
                if i + 6 >= len(data):
                    break
                put(cell_of(cmd, data[i + 3]), True)
                i += 7
                continue
            if cmd == ord('@'):
                cells, pos, cursor = [], 0, 0
            i += 3
            continue
        if b == 0x0A:
            after_lf = True
        elif b == 0x08 and after_lf:
            cells, pos, cursor, after_lf = [], 0, 0, False
        else:
            after_lf = False
            if 0x20 <= b <= 0x5F:
                put(b, False)
        i += 1
    return bytes(cells).decode('ascii').rstrip(' '), cursor


def serve(d):
    master, slave = pty.openpty()
    with open(os.path.join(d, 'slave.tmp'), 'w') as f:
        f.write(os.ttyname(slave))
    os.rename(os.path.join(d, 'slave.tmp'), os.path.join(d, 'slave'))
    cmd = os.open(os.path.join(d, 'cmd'), os.O_RDWR | os.O_NONBLOCK)
    got = open(os.path.join(d, 'got'), 'ab', buffering=0)
    tail = b''
    pending = b''
    while True:
        ready, _, _ = select.select([master, cmd], [], [], 1.0)
        if master in ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                data = b''
            got.write(data)
            tail = (tail + data)[-3:]
            if b'\x1b\x1b?' in tail:
                os.write(master, b'4')
                tail = b''
        if cmd in ready:
            pending += os.read(cmd, 4096)
            while b'\n' in pending:
                line, pending = pending.split(b'\n', 1)
                words = line.decode().split()
                if not words:
                    continue
                if words[0] == 'key':
                    os.write(master, bytes([int(words[1], 16)]))
                elif words[0] == 'xoff':
                    os.write(master, b'\x13')
                elif words[0] == 'xon':
                    os.write(master, b'\x11')
                elif words[0] == 'unplug':
                    os.close(master)
                    os.close(slave)
                    return


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('serve', 'show'):
        sys.exit(__doc__)
    d = sys.argv[2]
    if sys.argv[1] == 'serve':
        serve(d)
    else:
        with open(os.path.join(d, 'got'), 'rb') as f:
            cells, cursor = shown(f.read())
        print('%s|%d' % (cells, cursor))


if __name__ == '__main__':
    main()
