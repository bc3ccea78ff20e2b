#!/usr/bin/env python3
"""End-to-end scenarios: the real program under Xvfb (1280x800) with openbox, driven only by real
X input (xdotool) against the simulated instruments of vdu_sim_server on ptys.

A read-only probe (libvdu_e2e_probe.so, LD_PRELOAD) answers where a control is; the driver moves
the real pointer there and clicks, or types into the focused window. Every wait polls for an effect
(a window, a widget's state, a file) with a deadline.

    e2e.py --program BIN --sim BIN --probe LIB --data DIR --work DIR SCENARIO [--keep]

A scenario is a function `scenario_<name>(s)` below, marked with the devices it needs; CMake makes
each one the test e2e_<name>. `--keep` leaves the program running at the end (dump() lists a
window's widgets), for writing a scenario.
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
import traceback

SCREEN = (1280, 800)
GRID = 'SearchResults_StringGrid'


class Failure(Exception):
    pass


def outer(window):
    """A window's frame as the window manager drew it. Until Qt has learnt the frame's extents its
    frame geometry may read 1x1; the frame then holds at least the client area and its title bar."""
    f, r = window['frame'], window['rect']
    if f['w'] >= r['w'] and f['h'] >= r['h']:
        return f
    title = 20  # openbox's default theme: a 20 px title bar and 1 px borders
    return {'x': r['x'] - 1, 'y': r['y'] - title, 'w': r['w'] + 2, 'h': r['h'] + title + 1}


def _end_with_parent():
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """One program run: its own display, window manager, simulated instruments and folders."""

    def __init__(self, args, name, devices):
        self.args = args
        self.name = name
        self.procs = []
        self.t0 = time.monotonic()
        self.pointer = None
        self.root = os.path.join(args.work, name)
        shutil.rmtree(self.root, ignore_errors=True)
        self.home = os.path.join(self.root, 'home')
        self.data_home = os.path.join(self.home, 'data')
        self.app_data = os.path.join(self.data_home, 'VAREK Zento', 'VarekDeviceUtility')
        self.program_dir = os.path.join(self.root, 'program')
        self.record = os.path.join(self.root, 'record')
        self.runtime = os.path.join(self.root, 'runtime')
        for d in (self.app_data, self.program_dir, self.record, self.runtime):
            os.makedirs(d)
        os.chmod(self.runtime, 0o700)
        self.log_path = os.path.join(self.root, 'program.log')
        self.devices = {}
        self._start_display()
        self._start_sim(devices)
        self._prepare_program_dir()

    # ---- set-up -------------------------------------------------------------------------------

    def _spawn(self, argv, env=None, **kw):
        # Each helper ends with the driver, also when CTest kills the driver at its timeout.
        p = subprocess.Popen(argv, env=env, start_new_session=True, preexec_fn=_end_with_parent, **kw)
        self.procs.append(p)
        return p

    def _start_display(self):
        r, w = os.pipe()
        self._spawn(['Xvfb', '-displayfd', str(w), '-screen', '0', '%dx%dx24' % SCREEN, '-nolisten', 'tcp',
                     '-noreset'], pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b''
        deadline = time.monotonic() + 20
        while not number.endswith(b'\n'):
            if time.monotonic() > deadline:
                raise Failure('Xvfb gave no display number')
            chunk = os.read(r, 16)
            if not chunk:
                raise Failure('Xvfb ended before it gave a display number')
            number += chunk
        os.close(r)
        self.display = ':' + number.decode().strip()
        self.xenv = dict(os.environ, DISPLAY=self.display)
        self.xenv.pop('XAUTHORITY', None)
        self._spawn(['openbox', '--sm-disable'], env=dict(self.xenv, HOME=self.home),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # openbox announces itself on the root window once it manages windows.
        self.poll(lambda: 'window id' in self._run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], self.xenv),
                  10, 'openbox to run')

    def _start_sim(self, devices):
        if not devices:
            return
        ready = os.path.join(self.root, 'sim.ready')
        self._spawn([self.args.sim, '--ready', ready, '--record', self.record, '--limit', '300'] + devices,
                    stdout=open(os.path.join(self.root, 'sim.log'), 'w'), stderr=subprocess.STDOUT)

        def read_ready():
            if not os.path.exists(ready):
                return None
            lines = open(ready).read().split('\n')
            return lines if 'ready' in lines else None
        for line in self.poll(read_ready, 10, 'the simulated instruments'):
            if '=' in line:
                k, v = line.split('=', 1)
                self.devices[k] = v

    def _prepare_program_dir(self):
        # The program finds its data files and device descriptions beside its executable.
        bin_dir = os.path.dirname(self.args.program)
        for f in os.listdir(bin_dir):
            src = os.path.join(bin_dir, f)
            if os.path.isfile(src) and not os.access(src, os.X_OK):
                shutil.copy(src, self.program_dir)
        for f in os.listdir(self.args.data):
            if f.endswith('.ini') and f != 'settings.ini':
                shutil.copy(os.path.join(self.args.data, f), self.program_dir)
        self.exe = os.path.join(self.program_dir, os.path.basename(self.args.program))
        try:
            os.link(self.args.program, self.exe)
        except OSError:
            shutil.copy(self.args.program, self.exe)

    def settings(self, extra=''):
        """The user's settings file as a previous run would have left it."""
        text = open(os.path.join(self.args.data, 'settings.ini')).read() + extra
        with open(os.path.join(self.app_data, 'VarekDeviceUtility_SurfaceCfg.ini'), 'wb') as f:
            f.write(text.replace('\n', '\r\n').encode('cp1252'))

    def start_program(self, com_ports):
        """com_ports: {97: 'sensor', ...} maps COMn to a simulated device."""
        self.socket_path = os.path.join(self.root, 'probe.sock')
        env = dict(self.xenv, HOME=self.home, XDG_DATA_HOME=self.data_home,
                   XDG_CONFIG_HOME=os.path.join(self.home, 'config'), XDG_RUNTIME_DIR=self.runtime,
                   QT_QPA_PLATFORM='xcb',
                   LANG='C.UTF-8', LC_ALL='C.UTF-8',
                   # A sanitizer's runtime must come first (by hand: VDU_E2E_PRELOAD=libasan.so.8).
                   LD_PRELOAD=' '.join(filter(None, [os.environ.get('VDU_E2E_PRELOAD'), self.args.probe])),
                   VDU_PROBE_SOCKET=self.socket_path,
                   VDU_COM_PORTS=';'.join('COM%d=%s' % (n, self.devices[d.split(',')[0]])
                                          for n, d in com_ports.items()))
        for k in ('QT_SCALE_FACTOR', 'QT_SCREEN_SCALE_FACTORS', 'QT_FONT_DPI'):
            env.pop(k, None)
        self.program = self._spawn([self.exe], env=env, cwd=self.root, stdout=open(self.log_path, 'w'),
                                   stderr=subprocess.STDOUT)
        self.poll(lambda: self._connect(), 20, 'the probe in the program')
        return self.window('MainForm')

    def _connect(self):
        if self.program.poll() is not None:
            raise Failure('the program ended (%s)' % self.program.returncode)
        try:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(self.socket_path)
        except OSError:
            return False
        self.sock = s
        self.sockfile = s.makefile('rwb')
        return True

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()

    # ---- waiting and asking -------------------------------------------------------------------

    @staticmethod
    def _run(argv, env=None):
        return subprocess.run(argv, env=env, capture_output=True, text=True).stdout

    def poll(self, fn, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            value = fn()
            if value:
                if not what.startswith(('item ', 'widget ')):
                    self.trace('got ' + what)
                return value
            if time.monotonic() > deadline:
                raise Failure('timed out after %ss waiting for %s' % (timeout, what))
            time.sleep(0.05)

    def steady(self, fn, quiet, timeout, what):
        """The value of fn once it has stayed the same for quiet seconds."""
        deadline = time.monotonic() + timeout
        value, since = fn(), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise Failure('timed out after %ss waiting for %s' % (timeout, what))
            time.sleep(0.05)
            now = fn()
            if now != value:
                value, since = now, time.monotonic()
        self.trace('got ' + what)
        return value

    def trace(self, text):
        print('%6.2f %s' % (time.monotonic() - self.t0, text), flush=True)

    def ask(self, **request):
        if self.program.poll() is not None:
            raise Failure('the program ended (%s)' % self.program.returncode)
        self.sockfile.write((json.dumps(request) + '\n').encode())
        self.sockfile.flush()
        line = self.sockfile.readline()
        if not line:
            raise Failure('the probe closed its socket')
        return json.loads(line)

    def windows(self):
        return self.ask(cmd='windows')['windows']

    def state(self):
        return self.ask(cmd='state')

    def find(self, **q):
        return self.ask(cmd='find', **q)['widgets']

    def widget(self, timeout=10, enabled=True, what=None, **q):
        """The first visible widget matching q (and enabled, unless enabled=False), once there."""
        def look():
            for w in self.find(**q):
                if (w['enabled'] or not enabled) and w['rect']['w'] > 0:
                    return w
            return None
        return self.poll(look, timeout, what or 'widget %s' % q)

    def window(self, title_or_name, timeout=10):
        def look():
            for w in self.windows():
                if title_or_name in (w['name'], w['title']):
                    return w
            return None
        return self.poll(look, timeout, 'window "%s"' % title_or_name)

    def gone(self, title_or_name, timeout=10):
        self.poll(lambda: all(title_or_name not in (w['name'], w['title']) for w in self.windows()),
                  timeout, 'window "%s" to close' % title_or_name)

    def item(self, timeout=10, **q):
        def look():
            r = self.ask(cmd='item', **q)
            return None if 'error' in r else r
        return self.poll(look, timeout, 'item %s' % q)

    def file(self, path, timeout=10, contains=None):
        def look():
            if not os.path.exists(path):
                return None
            text = open(path, 'rb').read()
            return text if contains is None or contains in text else None
        return self.poll(look, timeout, 'file %s%s' % (path, ' with %r' % contains if contains else ''))

    def requests(self, device):
        path = os.path.join(self.record, device + '.requests')
        return open(path).read().split('\n') if os.path.exists(path) else []

    # ---- real X input -------------------------------------------------------------------------

    def xdo(self, *argv):
        r = subprocess.run(['xdotool'] + [str(a) for a in argv], env=self.xenv, capture_output=True, text=True)
        if r.returncode != 0:
            raise Failure('xdotool %s: %s' % (' '.join(map(str, argv)), r.stderr))

    def click_at(self, x, y, button=1):
        if not (0 <= x < SCREEN[0] and 0 <= y < SCREEN[1]):
            raise Failure('point %d,%d is off the screen' % (x, y))
        self.move_to(x, y)
        self.xdo('click', button)

    def click_rect(self, rect, button=1):
        self.click_at(rect['x'] + rect['w'] // 2, rect['y'] + rect['h'] // 2, button)

    def move_to(self, x, y):
        # xdotool's --sync waits for a motion that never comes when the pointer already stands there.
        if self.pointer != (x, y):
            self.xdo('mousemove', '--sync', x, y)
            self.pointer = (x, y)

    def window_at(self, x, y):
        """The program's top-level window that a click at x, y reaches: the topmost one in the
        window manager's stacking order whose frame holds the point."""
        out = self._run(['xprop', '-root', '_NET_CLIENT_LIST_STACKING'], self.xenv)
        stacking = [str(int(v, 16)) for v in out.split('#', 1)[-1].replace(',', ' ').split() if v.startswith('0x')]
        frames = {w['wid']: outer(w) for w in self.windows()}
        for wid in reversed(stacking):
            f = frames.get(wid)
            if f and f['x'] <= x < f['x'] + f['w'] and f['y'] <= y < f['y'] + f['h']:
                return wid
        return None

    def drag_window(self, win, dx, dy):
        """Drags a top-level window by its title bar, as a user moves a window."""
        f = win['frame']
        spot = self.title_spot(win, dx)
        if spot is None:
            raise Failure('the title bar of "%s" is covered or off the screen' % win['title'])
        grab_x, grab_y = spot
        dy = max(5 - grab_y, min(dy, SCREEN[1] - 5 - grab_y))
        self.move_to(grab_x, grab_y)
        self.xdo('mousedown', 1)
        for step in range(1, 11):
            self.move_to(grab_x + dx * step // 10, grab_y + dy * step // 10)
        self.xdo('mouseup', 1)
        moved = lambda: next((c for c in self.windows() if c['wid'] == win['wid']), {'frame': f})['frame'] != f
        self.poll(moved, 5, 'window "%s" to move' % win['title'])

    def title_spot(self, win, dx=0):
        """A point of a window's title bar that no other window covers, clear of its buttons, from
        which a drag by dx keeps the pointer on the screen; None when there is none."""
        f, r = outer(win), win['rect']
        y = f['y'] + max(3, (r['y'] - f['y']) // 2)
        for x in range(max(f['x'] + 60, 10), min(f['x'] + f['w'] - 80, SCREEN[0] - 10), 30):
            if 5 <= x + dx < SCREEN[0] - 5 and 0 <= y < SCREEN[1] and self.window_at(x, y) == win['wid']:
                return x, y
        return None

    def settle(self):
        """Waits until no window moves any more (companions may follow their owner a while)."""
        frames = lambda: [(w['wid'], w['frame']) for w in self.windows()]
        last = frames()
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            time.sleep(0.15)
            now = frames()
            if now == last:
                return
            last = now

    def uncover(self, q, point):
        """Brings a widget's point within the user's reach: where it lies off the screen, drags its
        window so that it comes on; where another window covers it, clicks the title bar of the
        widget's window to raise it, or where that is covered too, drags the other window away.
        Returns the widget's facts afresh."""
        deadline = time.monotonic() + 15
        waited = False
        while time.monotonic() < deadline:
            w = self.widget(**q)
            x, y = point(w['rect'])
            own = next((c for c in self.windows() if c['wid'] == w['wid']), None)
            if not (0 <= x < SCREEN[0] and 0 <= y < SCREEN[1]):
                dx = SCREEN[0] - 40 - x if x >= SCREEN[0] else (40 - x if x < 0 else 0)
                dy = SCREEN[1] - 40 - y if y >= SCREEN[1] else (40 - y if y < 0 else 0)
                self.trace('moving "%s" by %d,%d to reach %s' % (own['title'], dx, dy, q))
                self.drag_window(own, dx, dy)
                self.settle()
                continue
            under = self.window_at(x, y)
            if under == w['wid']:
                return w
            if under is None:
                # Not yet mapped by the window manager: a click now would reach the desktop.
                if not waited:
                    self.trace('waiting for the window of %s: %s' % (q, self._run(
                        ['xprop', '-root', '_NET_CLIENT_LIST_STACKING'], self.xenv).strip()))
                waited = True
                time.sleep(0.05)
                continue
            spot = self.title_spot(own)
            if spot:
                self.trace('raising "%s" to reach %s' % (own['title'], q))
                self.click_at(*spot)
                self.settle()
                continue
            cover = next(c for c in self.windows() if c['wid'] == under)
            f = outer(cover)
            # Right of the point where the screen leaves room for a third of the window, else below.
            dx = x + 20 - f['x'] if x + 20 + f['w'] // 3 < SCREEN[0] else 0
            dy = 0 if dx else y + 20 - f['y']
            self.trace('moving "%s" aside by %d,%d to reach %s' % (cover['title'], dx, dy, q))
            self.drag_window(cover, dx, dy)
            self.settle()
        raise Failure('widget %s stays covered or off the screen: %s' % (q, self.windows()))

    def click(self, button=1, **q):
        """Clicks the middle of the first visible, enabled widget matching q, first moving any
        window aside that covers it."""
        centre = lambda r: (r['x'] + r['w'] // 2, r['y'] + r['h'] // 2)
        # A window just shown may still be placed (centred, or following its owner).
        self.settle()
        w = self.uncover(q, centre)
        self.click_rect(w['rect'], button)
        return w

    def menu_action(self, text, timeout=5):
        """An entry of the open popup menu."""
        def look():
            popup = self.state()['popup']
            for a in (popup or {}).get('actions', []):
                if a['text'].replace('&', '') == text and a['enabled']:
                    return a
            return None
        return self.poll(look, timeout, 'menu entry "%s"' % text)

    def close_box(self, window):
        """Clicks the close button of the window manager's title bar of a window (by objectName),
        first moving aside what covers it."""
        frame = lambda: self.window(window)
        point = lambda r: (outer(frame())['x'] + outer(frame())['w'] - 12, r['y'] - 10)
        w = self.uncover({'name': window, 'window': window, 'enabled': False}, point)
        self.click_at(*point(w['rect']))

    def type_into(self, text, **q):
        """Clicks into an edit, selects what it holds and types text."""
        self.click(**q)
        self.key('ctrl+a')
        self.type(text)

    def key(self, *keys):
        self.xdo('key', '--clearmodifiers', *keys)

    def type(self, text):
        self.xdo('type', '--delay', 20, text)

    def dump(self, window):
        """Every visible widget of a window, for writing a scenario."""
        for w in self.ask(cmd='tree', window=window)['widgets']:
            print('%-30s %-22s %s %s %r' % (w['name'], w['cls'], w['rect'], 'E' if w['enabled'] else '-',
                                            w['text'][:40]))


# ---- steps shared by the scenarios ---------------------------------------------------------------

def search_finds_sensor(s, settings_extra=''):
    s.settings(settings_extra)
    s.start_program({97: 'sensor'})
    s.click(name='Suchen_ToolButton', window='MainForm')
    # The row's "Terminal" button appears when the search has found the instrument.
    return s.widget(window='MainForm', cls='QAbstractButton', text='Terminal', timeout=30, **{'in': GRID},
                    what='the found instrument\'s row')


# ---- scenarios -----------------------------------------------------------------------------------

def needs(*devices):
    """The simulated devices a scenario has vdu_sim_server serve (see there)."""
    def mark(fn):
        fn.devices = list(devices)
        return fn
    return mark


@needs('sensor')
def scenario_search_finds_instrument(s):
    search_finds_sensor(s)
    grid = s.widget(name=GRID, window='MainForm', enabled=False)
    if grid.get('rows') != 1:
        raise Failure('expected one row, got %s' % grid.get('rows'))
    # The row is painted from the search's record; the instrument's requests show what found it.
    sent = s.poll(lambda: (lambda r: r if any(x.startswith('99TA2') for x in r) else None)(s.requests('sensor')),
                  5, 'the sensor to be asked for its article number')
    if not sent or not sent[0].startswith('99SV'):
        raise Failure('the sensor was never asked for its software version: %s' % sent[:5])


def open_terminal(s, settings_extra=''):
    search_finds_sensor(s, settings_extra)
    s.click(window='MainForm', cls='QAbstractButton', text='Terminal', **{'in': GRID})
    return s.window('Terminal_Form')


def live_value(s, row):
    return s.item(name='InstVal_StringGrid', window='InstValues_Form', row=row, col=1)['text']


def terminal_with_live_values(s):
    open_terminal(s)
    s.window('Messwerte')
    return s.poll(lambda: live_value(s, 0), 10, 'a live value')


def modal_dialog(s, cls, timeout=10):
    """The active modal dialog once it is one of class cls (a QFileDialog, a QMessageBox)."""
    return s.poll(lambda: (lambda m: m if m and m['cls'] == cls else None)(s.state()['modal']), timeout,
                  'a modal %s' % cls)


@needs('sensor')
def scenario_terminal_polls_live_values(s):
    t = open_terminal(s)
    if 'e2e_sensor.ini' not in t['title'] or not t['modal']:
        raise Failure('the terminal is not the found instrument\'s, or not modal: %s' % t)
    s.window('Messwerte')
    # Live values arrive and change with each poll of the telegram.
    first = s.poll(lambda: live_value(s, 0), 10, 'a live value')
    s.poll(lambda: live_value(s, 0) not in ('', first), 10, 'the live value to change')
    if '45' not in live_value(s, 1):
        raise Failure('the humidity shows %r' % live_value(s, 1))
    s.poll(lambda: sum(r.startswith('01TR') for r in s.requests('sensor')) >= 3, 10, 'three polls')


@needs('sensor')
def scenario_live_values_log_file(s):
    terminal_with_live_values(s)
    s.click(name='LogFile_Button', window='InstValues_Form')
    dialog = modal_dialog(s, 'QFileDialog')
    path = os.path.join(s.home, 'messwerte.txt')
    s.type_into(path, name='fileNameEdit', window=dialog['window'] or dialog['title'])
    s.key('Return')
    text = s.file(path, timeout=15)
    header = s.poll(lambda: open(path, 'rb').read().split(b'\r\n')[0] or None, 10, 'the log file header')
    if not header.startswith(b'Datum/Uhrzeit;'):
        raise Failure('the log file starts %r' % text[:80])
    s.poll(lambda: len([l for l in open(path, 'rb').read().split(b'\r\n')[1:] if l.strip()]) >= 2, 15,
           'two logged lines')


@needs('sensor')
def scenario_live_values_chart(s):
    terminal_with_live_values(s)
    s.click(name='Enable_Graphic_CheckBox', window='InstValues_Form')
    s.poll(lambda: s.widget(name='Enable_Graphic_CheckBox', window='InstValues_Form')['checked'], 5,
           '"Grafik aktivieren" to be ticked')
    chart = s.window('InstValChart_Form')
    # The temperature goes on the chart through the grid's context menu.
    s.click_rect(s.item(name='InstVal_StringGrid', window='InstValues_Form', text='Temperatur')['rect'], button=3)
    s.click_rect(s.menu_action('Temperatur')['rect'])
    def drawn():
        view = s.widget(window=chart['name'], cls='QChartView', enabled=False)
        return [t['pixels'] for t in view.get('inked', []) if t['name'].startswith('Temperatur')]
    # A polyline shows once two points are there, and it grows with the next polls.
    first = s.poll(lambda: (lambda d: d[0] if d and d[0] > 0 else None)(drawn()), 15, 'the temperature drawn')
    s.poll(lambda: drawn()[0] > first, 15, 'the temperature line to grow')
    # The chart itself takes input beside the modal terminal.
    marks = s.click(name='MarkPoints_CheckBox', window=chart['name'])
    s.poll(lambda: s.widget(name='MarkPoints_CheckBox', window=chart['name'])['checked'] != marks['checked'], 5,
           '"Punkte markieren" to change')


@needs('sensor')
def scenario_io_data_clear(s):
    open_terminal(s)
    # The polls stop first, so that nothing refills the window after "Löschen".
    box = s.click(name='Disable_AutoInstValues_CheckBox', window='Terminal_Form')
    s.poll(lambda: s.widget(name='Disable_AutoInstValues_CheckBox', window='Terminal_Form')['checked']
           != box['checked'], 5, 'the polls to be switched off')
    s.click(name='IO_Data_CheckBox', window='Terminal_Form')
    s.window('IO_Data_Form')
    # A request sent by hand shows in the I/O data window.
    s.type_into('01SV', name='Cmd2Send_Edit', window='Terminal_Form')
    s.click(name='Varek_request_Button', window='Terminal_Form')
    s.poll(lambda: '01SV' in s.widget(name='IO_ASCII_RichEdit', window='IO_Data_Form', enabled=False)['text'], 10,
           'the request in the I/O data window')
    s.click(name='ToolButton1', window='IO_Data_Form')
    s.poll(lambda: s.widget(name='IO_ASCII_RichEdit', window='IO_Data_Form', enabled=False)['text'] == ''
           and s.widget(name='IO_BINAER_RichEdit', window='IO_Data_Form', enabled=False)['text'] == '', 5,
           'the I/O data window to be empty')


@needs('sensor')
def scenario_terminal_close_closes_companions(s):
    terminal_with_live_values(s)
    s.click(name='Enable_Graphic_CheckBox', window='InstValues_Form')
    s.window('InstValChart_Form')
    s.click(name='IO_Data_CheckBox', window='Terminal_Form')
    s.window('IO_Data_Form')
    s.close_box('Terminal_Form')
    s.gone('Terminal_Form')
    for companion in ('InstValues_Form', 'InstValChart_Form', 'IO_Data_Form'):
        s.gone(companion, timeout=5)
    s.window('MainForm')


def ok_button(s, window):
    for w in s.find(window=window, cls='QPushButton'):
        if w['text'].replace('&', '').lower() == 'ok' and w['enabled']:
            return w
    return None


def click_ok(s):
    """Clicks "OK" (or "Ok") of the active modal dialog."""
    def look():
        m = s.state()['modal']
        return m and ok_button(s, m['window'] or m['title'])
    s.click_rect(s.poll(look, 10, 'an OK button of a modal dialog')['rect'])


def open_terminal_by_hand(s, port, baudrate):
    """The main window's "Terminal": interface, port, protocol, rate, bus ID and password dialogs."""
    s.click(name='Terminal_ToolButton', window='MainForm')
    s.click(name='Interface_RadioGroup_Item1', window='Select_IP_Or_COM_Form')
    click_ok(s)
    s.window('SelectComPort_Form')
    s.click_rect(s.item(name='ComPort_ListBox', window='SelectComPort_Form', text=port)['rect'])
    click_ok(s)
    s.click(name='Interpreter_RadioGroup_Item0', window='SelectInterpreter_Form')
    click_ok(s)
    s.window('SelectBaudrate_Form')
    s.type_into(str(baudrate), cls='QLineEdit', window='SelectBaudrate_Form')
    click_ok(s)
    s.poll(lambda: (s.state()['modal'] or {}).get('title') == 'Bus-ID', 10, 'the bus ID dialog')
    click_ok(s)
    s.poll(lambda: (s.state()['modal'] or {}).get('title') == 'Passwort für den Parameter FB', 10, 'the password')
    click_ok(s)
    return s.window('Terminal_Form')


@needs('bootloader')
def scenario_firmware_escape_changes_nothing(s):
    s.settings()
    s.start_program({97: 'bootloader'})
    t = open_terminal_by_hand(s, 'COM97', 57600)
    if 'COM97' not in t['title']:
        raise Failure('the terminal opened %s' % t['title'])
    image = os.path.join(s.home, 'firmware.bin')
    with open(image, 'wb') as f:
        f.write(bytes((i * 31 + 7) & 0xFF for i in range(256 * 1024)))
    s.click(name='FW_Update_Button', window='Terminal_Form')
    dialog = modal_dialog(s, 'QFileDialog')
    s.type_into(image, name='fileNameEdit', window=dialog['window'] or dialog['title'])
    s.key('Return')
    # The boot loader is started: the user is asked to restart the sensor and says OK.
    s.poll(lambda: (s.state()['modal'] or {}).get('text') == 'Sensor neu starten lassen!', 10, 'the restart prompt')
    click_ok(s)
    s.window('XMODEM_Info_Form', timeout=20)
    s.poll(lambda: s.widget(name='Update_ProgressBar', window='XMODEM_Info_Form', enabled=False)['value'] > 0, 30,
           'the transfer to get going')
    # The user brings the terminal to the front and presses Escape half-way.
    s.click(name='Connection_Status_Label', window='Terminal_Form')
    s.key('Escape')
    bar = s.widget(name='Update_ProgressBar', window='XMODEM_Info_Form', enabled=False)
    if bar['value'] >= bar['maximum']:
        raise Failure('the transfer was over before Escape: %s' % bar)
    # Nothing changes: the transfer goes on to its end and its result.
    s.window('InfoDialog_Form', timeout=90)
    text = s.widget(name='Info_Label', window='InfoDialog_Form', enabled=False)['text']
    if text != 'Firmware Update war erfolgreich!':
        raise Failure('the result reads %r' % text)
    s.file(os.path.join(s.record, 'bootloader.image'), timeout=5)
    s.poll(lambda: any(r.endswith('FB1\\x0d') for r in s.requests('bootloader')), 5, 'the closing "FB1"')
    s.click(name='Ok_BitBtn', window='InfoDialog_Form')
    s.gone('InfoDialog_Form')
    s.window('Terminal_Form')


def open_configuration(s, device='logger', settings_extra=''):
    """The search finds the logger; its row's "Configuration" reads it (answering "Ja": Qt's buttons speak the start language)."""
    s.settings(settings_extra)
    s.start_program({97: device})
    s.click(name='Suchen_ToolButton', window='MainForm')
    s.click(window='MainForm', cls='QAbstractButton', text='Configuration', timeout=30, **{'in': GRID})
    s.click(window='Konfiguration lesen', cls='QAbstractButton', text='Ja')
    return s.window('Config_Form')


def config_read(s, device='logger'):
    return any(r.startswith('01LC READ CRC CFG') for r in s.requests(device))


@needs('logger')
def scenario_config_reads_logger(s):
    open_configuration(s)
    s.poll(lambda: config_read(s), 20, 'the configuration read to end')
    chunks = sum(r.startswith('01LC2') for r in s.requests('logger'))
    if chunks < 1:
        raise Failure('no chunk of the configuration was read')
    # The logger's channels fill the tree.
    for name in ('Luftdruck', 'Temp', 'Taupunkt'):
        s.item(name='Channel_TreeView', window='Config_Form', contains=name, timeout=10)


@needs('logger-tcp')
def scenario_config_reads_logger_over_tcp(s):
    s.settings()
    s.start_program({})
    s.click(name='Details_ToolButton', window='MainForm')
    s.click(name='RadioButton_Ethernet', window='MainForm')
    s.type_into('127.0.0.1', name='IP_Address_Edit', window='MainForm')
    s.type_into(s.devices['logger-tcp'], name='IP_Port_No_Edit', window='MainForm')
    s.click(name='Suchen_ToolButton', window='MainForm')
    s.widget(window='MainForm', cls='QAbstractButton', text='Configuration', timeout=30, enabled=False,
             what='the found logger\'s row', **{'in': GRID})
    # Back to the results in full, where the row's buttons show.
    s.click(name='Details_ToolButton', window='MainForm')
    s.click(window='MainForm', cls='QAbstractButton', text='Configuration', timeout=30, **{'in': GRID})
    s.click(window='Konfiguration lesen', cls='QAbstractButton', text='Ja')
    s.window('Config_Form')
    # The search and the configuration window each connect anew.
    s.poll(lambda: config_read(s, 'logger-tcp'), 20, 'the configuration read over TCP to end')
    s.item(name='Channel_TreeView', window='Config_Form', contains='Luftdruck', timeout=10)


@needs('logger')
def scenario_error_list_closes_with_ok(s):
    open_configuration(s)
    s.window('CfgErrorList_Form', timeout=20)
    s.click(window='CfgErrorList_Form', cls='QPushButton', text='Ok')
    s.gone('CfgErrorList_Form')
    s.window('Config_Form')


@needs('logger')
def scenario_terminal_strip_view_close_box(s):
    open_configuration(s)
    s.poll(lambda: config_read(s), 20, 'the configuration read to end')
    s.window('Klemmenbelegung')
    s.close_box('VkrCfgView_Form')
    s.gone('VkrCfgView_Form')
    s.window('Config_Form')


@needs('logger,slow')
def scenario_progress_abort_stops_read(s):
    open_configuration(s, 'logger,slow')
    s.window('ReadWriteCfgProgress_Form', timeout=10)
    s.click(name='Abbruch_Button', window='ReadWriteCfgProgress_Form')
    s.gone('ReadWriteCfgProgress_Form', timeout=10)
    # The command under way may still be answered; then the logger hears nothing more.
    sent = s.steady(lambda: len(s.requests('logger')), 1.0, 10, 'the requests to stop')
    if config_read(s) or sent > 100:
        raise Failure('the read went on after "Abbruch" (%d requests)' % sent)


@needs('logger')
def scenario_archive_window_changes_interval(s):
    open_configuration(s)
    s.poll(lambda: config_read(s), 20, 'the configuration read to end')
    s.click(name='ArchCfg_ToolButton', window='Config_Form')
    s.window('ArchCfg_Form')
    box = s.click(name='StoreInt_CBox0', window='ArchCfg_Form')
    s.poll(lambda: s.state()['popup'], 5, 'the interval list to open')
    s.key('Down')
    s.key('Return')
    s.poll(lambda: s.widget(name='StoreInt_CBox0', window='ArchCfg_Form')['index'] != box['index'], 5,
           'the interval to change')


# Window positions and sizes as a run on a 1920x1080 screen saved them.
LARGE_SCREEN_WINDOWS = """[Window Settings]
MainForm Top=0
MainForm Left=0
MainForm Width=1920
MainForm Height=1061
TerminalForm Top=200
TerminalForm Left=600
TerminalForm Width=1920
TerminalForm Height=1061
MeasValForm Top=700
MeasValForm Left=1300
MeasValForm Width=543
MeasValForm Height=338
"""


def inside(r, outer):
    return (r['x'] >= outer['x'] and r['y'] >= outer['y'] and r['x'] + r['w'] <= outer['x'] + outer['w']
            and r['y'] + r['h'] <= outer['y'] + outer['h'])


def overlaps(r, outer):
    return (r['x'] < outer['x'] + outer['w'] and outer['x'] < r['x'] + r['w'] and r['y'] < outer['y'] + outer['h']
            and outer['y'] < r['y'] + r['h'])


def wm_frame(s, w):
    """A window's frame as the window manager draws it (its _NET_FRAME_EXTENTS around the client
    area); Qt's own idea of the frame lags behind at times. None before the window is framed."""
    out = s._run(['xprop', '-id', w['wid'], '_NET_FRAME_EXTENTS'], s.xenv)
    if '=' not in out:
        return None
    left, right, top, bottom = (int(v) for v in out.split('=', 1)[1].split(','))
    r = w['rect']
    return {'x': r['x'] - left, 'y': r['y'] - top, 'w': r['w'] + left + right, 'h': r['h'] + top + bottom,
            'title': top}


def screen_faults(s, window):
    """A window's frame (title bar and borders from the window manager) off the screen, or one of
    its shown buttons; a button scrolled out of its page's view is reached by scrolling."""
    screen = {'x': 0, 'y': 0, 'w': SCREEN[0], 'h': SCREEN[1]}
    w = s.window(window)
    frame = wm_frame(s, w)
    faults = []
    if frame is None or frame['title'] <= 0:
        faults.append('%s: not framed with a title bar' % window)
    elif not inside(frame, screen):
        faults.append('%s: frame %s' % (window, frame))
    for b in s.find(window=w['name'] or w['title'], cls='QAbstractButton'):
        r = b['rect']
        if r['w'] > 0 and r['h'] > 0 and overlaps(r, w['rect']) and not inside(r, screen):
            faults.append('%s/%s %r at %s' % (window, b['name'], b['text'], r))
    s.trace('%s: frame %s%s' % (window, frame, '' if not faults else ', %d faults' % len(faults)))
    return faults


def expect_on_screen(s, windows, timeout=5):
    """Every window lies on the screen once the windows have settled (the window manager frames a
    window a moment after it maps it, and companions follow their owner a while)."""
    s.settle()
    deadline = time.monotonic() + timeout
    while True:
        faults = [f for window in windows for f in screen_faults(s, window)]
        if not faults:
            return
        if time.monotonic() > deadline:
            raise Failure('off the 1280x800 screen:\n' + '\n'.join(faults))
        time.sleep(0.2)


@needs('sensor')
def scenario_screen_terminal_windows(s):
    open_terminal(s, LARGE_SCREEN_WINDOWS)
    s.window('Messwerte')
    # Before any click: a click drags aside what covers its target, as a user would.
    expect_on_screen(s, ['MainForm', 'Terminal_Form', 'InstValues_Form'])
    main = s.window('MainForm')
    if main['rect']['w'] >= 1920 or main['rect']['h'] >= 1061:
        raise Failure('the main window kept its large-screen size: %s' % main['rect'])
    s.poll(lambda: live_value(s, 0), 10, 'a live value')
    s.click(name='Enable_Graphic_CheckBox', window='InstValues_Form')
    s.window('InstValChart_Form')
    expect_on_screen(s, ['InstValChart_Form'])


@needs('logger')
def scenario_screen_configuration_windows(s):
    open_configuration(s, settings_extra=LARGE_SCREEN_WINDOWS)
    s.poll(lambda: config_read(s), 20, 'the configuration read to end')
    s.window('Klemmenbelegung')
    windows = ['MainForm', 'Config_Form', 'VkrCfgView_Form']
    if any(w['name'] == 'CfgErrorList_Form' for w in s.windows()):
        windows.append('CfgErrorList_Form')
    expect_on_screen(s, windows)
    # The window's own buttons at its edges lie inside it.
    for name in ('Ok_Button', 'UserManual_ToolButton', 'ArchCfg_ToolButton'):
        b = s.widget(name=name, window='Config_Form', enabled=False)
        if not inside(b['rect'], s.window('Config_Form')['rect']):
            raise Failure('%s lies outside the configuration window: %s' % (name, b['rect']))
    s.click(name='ArchCfg_ToolButton', window='Config_Form')
    s.window('ArchCfg_Form')
    expect_on_screen(s, ['ArchCfg_Form'])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', required=True)
    ap.add_argument('--sim', required=True)
    ap.add_argument('--probe', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--keep', action='store_true', help='leave the program running for a look (dump)')
    ap.add_argument('scenario')
    args = ap.parse_args()
    for k in ('program', 'sim', 'probe', 'data', 'work'):
        setattr(args, k, os.path.abspath(getattr(args, k)))
    fn = globals().get('scenario_' + args.scenario)
    if not fn:
        print('no scenario %s' % args.scenario)
        return 2
    start = time.monotonic()
    s = Session(args, args.scenario, getattr(fn, 'devices', []))
    try:
        fn(s)
        # The program's own complaints count as a failure, as at its plain start.
        warnings = [l for l in open(s.log_path, errors='replace').read().splitlines()
                    if re.search(r'warning|critical|fatal|error', l, re.IGNORECASE)]
        if warnings:
            raise Failure('the program printed:\n' + '\n'.join(warnings[:20]))
        print('e2e %s: passed in %.1f s' % (args.scenario, time.monotonic() - start))
        return 0
    except Exception as e:  # noqa: BLE001 - every failure is reported with the program's state
        traceback.print_exc()
        print('e2e %s: FAILED: %s' % (args.scenario, e))
        try:
            print('windows:', json.dumps(s.windows(), indent=1))
            print('state:', json.dumps(s.state(), indent=1))
        except Exception:  # noqa: BLE001
            pass
        if os.path.exists(s.log_path):
            print('program output:\n' + open(s.log_path, errors='replace').read()[-4000:])
        return 1
    finally:
        if args.keep:
            input('press Enter to end (display %s)' % s.display)
        s.close()


if __name__ == '__main__':
    sys.exit(main())
