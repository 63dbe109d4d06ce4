#!/usr/bin/env python3
"""Drops files on a window as a file manager does, by the XDND protocol (version 5): enter, position, the
target's status, drop, the selection handed over as text/uri-list, and the target's finish.
Usage: xdnd_drop.py WINDOW X Y PATH... (X, Y: a point of the window, PATH: the files). Prints the target's
answers ("status accept=1 action=XdndActionCopy", "finished ...") and exits 1 when it did not finish."""
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

target_id, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
uris = ''.join('file://' + urllib.parse.quote(p) + '\r\n' for p in sys.argv[4:]).encode()

d = display.Display()
atom = lambda name: d.intern_atom(name)
uri_list, selection = atom('text/uri-list'), atom('XdndSelection')
source = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
source.set_selection_owner(selection, X.CurrentTime)
target = d.create_resource_object('window', target_id)
origin = target.translate_coords(d.screen().root, 0, 0)
root_x, root_y = -origin.x + x, -origin.y + y


def send(name, data):
    target.send_event(event.ClientMessage(window=target, client_type=atom(name), data=(32, data)))
    d.flush()


def wait_for(name, seconds=10):
    """Answers the target's selection requests until its message `name` arrives; its data, or None."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not d.pending_events():
            time.sleep(0.01)
            continue
        e = d.next_event()
        if e.type == X.SelectionRequest:
            prop = e.property or e.target
            if e.target == uri_list:
                e.requestor.change_property(prop, uri_list, 8, uris)
            elif e.target == atom('TARGETS'):
                e.requestor.change_property(prop, Xatom.ATOM, 32, [uri_list])
            else:
                prop = X.NONE
            e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                         target=e.target, property=prop))
            d.flush()
        elif e.type == X.ClientMessage and e.client_type == atom(name):
            return e.data[1]
    return None


send('XdndEnter', [source.id, 5 << 24, uri_list, 0, 0])
send('XdndPosition', [source.id, 0, (root_x << 16) | root_y, X.CurrentTime, atom('XdndActionCopy')])
status = wait_for('XdndStatus')
if status is None:
    print('no status from the target')
    sys.exit(1)
accepted = status[1] & 1
print('status accept=%d action=%s' % (accepted, d.get_atom_name(status[4]) if status[4] else 'none'))
if not accepted:
    send('XdndLeave', [source.id, 0, 0, 0, 0])
    sys.exit(1)
send('XdndDrop', [source.id, 0, X.CurrentTime, 0, 0])
finished = wait_for('XdndFinished')
if finished is None:
    print('the target did not finish the drop')
    sys.exit(1)
print('finished accept=%d action=%s' % (finished[1] & 1, d.get_atom_name(finished[2]) if finished[2] else 'none'))
