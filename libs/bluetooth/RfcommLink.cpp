/*
 * Opens the printer's serial port over RFCOMM. serialPortChannel asks the peer's SDP server for a
 * Serial Port record carrying an RFCOMM channel and falls back to channel 1. open then creates the
 * socket, demands medium security before connecting, and hands the connected descriptor to
 * SocketLink through adopt; each failure closes the socket here.
 */
#include "RfcommLink.h"

#include "BluetoothAddress.h"
#include "Log.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bdaddr_t deviceAddress(std::uint64_t address)
{
    // bdaddr_t holds the least significant byte first.
    bdaddr_t result;
    for (int i = 0; i < 6; ++i)
        result.b[i] = std::uint8_t(address >> (8 * i));
    return result;
}

} // namespace

int RfcommLink::serialPortChannel(std::uint64_t address)
{
    constexpr int kDefaultChannel = 1;
    // A local address of all zeros leaves the choice of adapter to the BlueZ library.
    bdaddr_t local{};
    bdaddr_t target = deviceAddress(address);
    sdp_session_t *session = sdp_connect(&local, &target, SDP_RETRY_IF_BUSY);
    if (!session)
        return kDefaultChannel;
    uuid_t serialPort;
    sdp_uuid16_create(&serialPort, SERIAL_PORT_SVCLASS_ID);
    sdp_list_t *search = sdp_list_append(nullptr, &serialPort);
    // Asks for every attribute ID from 0x0000 to 0xFFFF.
    std::uint32_t range = 0x0000FFFF;
    sdp_list_t *attributes = sdp_list_append(nullptr, &range);
    sdp_list_t *records = nullptr;
    int channel = kDefaultChannel;
    if (sdp_service_search_attr_req(session, search, SDP_ATTR_REQ_RANGE, attributes, &records) == 0) {
        for (sdp_list_t *r = records; r; r = r->next) {
            auto *record = static_cast<sdp_record_t *>(r->data);
            sdp_list_t *protocols = nullptr;
            if (sdp_get_access_protos(record, &protocols) == 0) {
                // The first record whose protocol list names a positive RFCOMM channel decides.
                const int found = sdp_get_proto_port(protocols, RFCOMM_UUID);
                // The access protocols form a list of lists: each inner list is freed, then the
                // outer one.
                sdp_list_foreach(protocols, reinterpret_cast<sdp_list_func_t>(sdp_list_free), nullptr);
                sdp_list_free(protocols, nullptr);
                if (found > 0) {
                    channel = found;
                    break;
                }
            }
        }
        sdp_list_free(records, reinterpret_cast<sdp_free_func_t>(sdp_record_free));
    }
    sdp_list_free(search, nullptr);
    sdp_list_free(attributes, nullptr);
    sdp_close(session);
    return channel;
}

bool RfcommLink::open(std::uint64_t address)
{
    close();
    const int channel = serialPortChannel(address);
    const int descriptor = ::socket(AF_BLUETOOTH, SOCK_STREAM, BTPROTO_RFCOMM);
    if (descriptor < 0) {
        LOG_ERROR("creating the Bluetooth socket failed, %d", errno);
        return false;
    }
    bt_security security{};
    security.level = BT_SECURITY_MEDIUM;
    // Set before connect so the link is authenticated and encrypted from the start; a refusal
    // fails the open rather than connecting without it.
    if (::setsockopt(descriptor, SOL_BLUETOOTH, BT_SECURITY, &security, sizeof security) != 0) {
        LOG_ERROR("the Bluetooth stack refused an authenticated, encrypted link, %d", errno);
        ::close(descriptor);
        return false;
    }
    sockaddr_rc peer{};
    peer.rc_family = AF_BLUETOOTH;
    peer.rc_bdaddr = deviceAddress(address);
    peer.rc_channel = std::uint8_t(channel);
    if (::connect(descriptor, reinterpret_cast<sockaddr *>(&peer), sizeof peer) != 0) {
        LOG_ERROR("connecting the Bluetooth socket failed, %d: %s", errno, std::strerror(errno));
        ::close(descriptor);
        return false;
    }
    adopt(descriptor);
    return true;
}
