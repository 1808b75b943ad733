/*
 * Builds the single-instance segment's key file path in the user's lock folder. It also checks,
 * through System V calls, that a segment under that key belongs to this user alone.
 */
#include "UserSegment.h"

#include "NamedLock.h"

#include <QFile>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

// The project id Qt derives System V keys with.
constexpr int qtProjectId = 'Q';

} // namespace

QString UserSegment::nativeKey(const QString &name)
{
    const std::string folder = platform::NamedLock::lockFolder();
    if (folder.empty())
        return QString();
    return QString::fromStdString(folder) + "/tessra-" + name;
}

bool UserSegment::isOwnSegment(const QString &nativeKey)
{
    // Project id 'Q' gives the same key Qt derives from the native key; ftok returns -1, and so
    // false, when the key file is missing.
    const key_t key = ::ftok(QFile::encodeName(nativeKey).constData(), qtProjectId);
    if (key == -1)
        return false;
    // Size 0 and no flags only look up an existing segment and never create one.
    const int id = ::shmget(key, 0, 0);
    if (id == -1)
        return false;
    struct shmid_ds status;
    if (::shmctl(id, IPC_STAT, &status) != 0)
        return false;
    const uid_t me = ::geteuid();
    // Both the owner and the creator must be the effective user, with no group or other permission
    // bits set.
    return status.shm_perm.uid == me && status.shm_perm.cuid == me && (status.shm_perm.mode & 0077) == 0;
}
