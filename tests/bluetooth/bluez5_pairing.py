'''BlueZ as the bluez5 template plays it, but whose Device1.Pair asks the
registered agent for the PIN, as bluetoothd does for a printer with a fixed
PIN, and records what the agent answered. Each Pair also asks the agent about
a decoy device, which a careful agent must refuse.'''

import dbus
from dbusmock import mockobject
from dbusmock.templates import bluez5
# The template's D-Bus methods (AddAdapter, AddDevice, ...) are found among
# this module's names.
from dbusmock.templates.bluez5 import *  # noqa: F401,F403

BUS_NAME = bluez5.BUS_NAME
MAIN_OBJ = bluez5.MAIN_OBJ
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DECOY = '/org/bluez/hci0/dev_00_11_22_33_44_55'
expected_pins = {}
agent_answers = []


def ask_agent(path):
    bus = dbus.SystemBus()
    bluez = mockobject.objects['/org/bluez']
    if not bluez.agent_paths:
        return 'no agent'
    agent_path = bluez.agent_paths[-1]
    # The mock itself owns org.bluez: asking it would wait for its own reply.
    mock = bus.get_name_owner(BUS_NAME)
    for name in bus.list_names():
        if not name.startswith(':') or name in (mock, bus.get_unique_name()):
            continue
        try:
            return 'pin:' + str(bus.call_blocking(name, agent_path, 'org.bluez.Agent1', 'RequestPinCode',
                                                  'o', [dbus.ObjectPath(path)], timeout=3))
        except dbus.exceptions.DBusException as e:
            if e.get_dbus_name() in ('org.freedesktop.DBus.Error.UnknownMethod',
                                     'org.freedesktop.DBus.Error.UnknownObject',
                                     'org.freedesktop.DBus.Error.ServiceUnknown',
                                     'org.freedesktop.DBus.Error.NoReply'):
                continue
            return 'error:' + e.get_dbus_name()
    return 'no agent'


def pin_pair(device):
    if device.paired:
        raise dbus.exceptions.DBusException('Device already paired', name='org.bluez.Error.AlreadyExists')
    address = str(device.props[bluez5.DEVICE_IFACE]['Address'])
    answer = ask_agent(device.path)
    agent_answers.append((device.path, answer))
    agent_answers.append((DECOY, ask_agent(DECOY)))
    if answer != 'pin:' + expected_pins.get(address, '0000'):
        raise dbus.exceptions.DBusException('wrong PIN', name='org.bluez.Error.AuthenticationFailed')
    adapter = str(device.props[bluez5.DEVICE_IFACE]['Adapter']).split('/')[-1]
    device.PairDevice(adapter, address, bluez5.MOCK_PHONE_CLASS)


bluez5.Pair = pin_pair


def set_device_pin(_self, address, pin):
    expected_pins[str(address)] = str(pin)


def get_agent_answers(_self):
    return dbus.Array([dbus.Struct((p, a), signature='ss') for p, a in agent_answers], signature='(ss)')


def load(mock, parameters):
    bluez5.load(mock, parameters)
    mock.AddMethods(bluez5.BLUEZ_MOCK_IFACE, [
        ('SetDevicePin', 'ss', '', set_device_pin),
        ('GetAgentAnswers', '', 'a(ss)', get_agent_answers),
    ])
