// GLib's headers use "signals" as a name, so they come before any Qt header.
#ifdef TESSRA_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

#include "SecretStore.h"

#include "Log.h"

#include <cstdlib>

#ifdef TESSRA_HAVE_LIBSECRET

namespace {

// Built once, on first call, and shared by store, lookup and clear, so all three address items by
// the same schema name and its single string attribute, "account".
const SecretSchema *accountSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "org.tessra.AccountPassword";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// The sync calls report failure through error, which this only logs at trace level and frees.
// Callers learn the outcome from their own return values.
void dropError(GError *error)
{
    if (error) {
        LOG_TRACE("secret service: %s", error->message);
        g_error_free(error);
    }
}

} // namespace
#endif

bool SecretStore::sessionBusPresent()
{
    // Without a session bus libsecret would try to launch one of its own.
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset variable and an empty one both count as no bus.
    return address && *address;
}

bool SecretStore::storePassword(const QString &account, const QString &password)
{
#ifdef TESSRA_HAVE_LIBSECRET
    // An empty password is refused rather than stored, and the call answers false.
    if (account.isEmpty() || password.isEmpty() || !sessionBusPresent())
        return false;
    GError *error = nullptr;
    const QByteArray name = account.toUtf8();
    const QByteArray secret = password.toUtf8();
    const gboolean stored =
        secret_password_store_sync(accountSchema(), SECRET_COLLECTION_DEFAULT, "Tessra account",
                                   secret.constData(), nullptr, &error, "account", name.constData(), nullptr);
    dropError(error);
    return stored;
#else
    (void)account;
    (void)password;
    return false;
#endif
}

QString SecretStore::lookupPassword(const QString &account)
{
#ifdef TESSRA_HAVE_LIBSECRET
    if (account.isEmpty() || !sessionBusPresent())
        return QString();
    GError *error = nullptr;
    const QByteArray name = account.toUtf8();
    gchar *secret =
        secret_password_lookup_sync(accountSchema(), nullptr, &error, "account", name.constData(), nullptr);
    dropError(error);
    // secret is null when no item matches or the lookup failed, and both read as an empty
    // password. It is released with libsecret's own free function, not g_free.
    const QString password = secret ? QString::fromUtf8(secret) : QString();
    if (secret)
        secret_password_free(secret);
    return password;
#else
    (void)account;
    return QString();
#endif
}

void SecretStore::clearPassword(const QString &account)
{
#ifdef TESSRA_HAVE_LIBSECRET
    if (account.isEmpty() || !sessionBusPresent())
        return;
    GError *error = nullptr;
    const QByteArray name = account.toUtf8();
    // The outcome is only logged, and the caller gets no answer.
    secret_password_clear_sync(accountSchema(), nullptr, &error, "account", name.constData(), nullptr);
    dropError(error);
#else
    (void)account;
#endif
}
