#include "platform/linux/SecretServiceKey.h"

#include <QFileInfo>

#include <libsecret/secret.h>
#include <memory>
#include <openssl/crypto.h>

namespace tallomir {

namespace {

// libsecret's synchronous calls wait up to 25 s for a bus that accepts and never answers; the GUI thread
// loads the token at start-up and must not hang that long.
constexpr guint SecretServiceTimeoutMs = 2000;
// After cancelling, the call's callback still has to run before its state may be dropped.
constexpr guint CancelGraceMs = 500;

const char* const SecretsBusName = "org.freedesktop.secrets";
const char* const KeyAttributeValue = "data-protection-key";

// GLib would otherwise try to auto-launch a bus, which can take long and leave a daemon behind.
bool SessionBusMayExist()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString LRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !LRuntime.isEmpty() && QFileInfo::exists(LRuntime + QStringLiteral("/bus"));
}

const SecretSchema* KeySchema()
{
    static const SecretSchema LSchema = [] {
        SecretSchema L{};
        L.name = "org.tallomir.DataProtection";
        L.flags = SECRET_SCHEMA_NONE;
        L.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return L;
    }();
    return &LSchema;
}

struct TAttributesFree {
    void operator()(GHashTable* ATable) const { g_hash_table_unref(ATable); }
};

std::unique_ptr<GHashTable, TAttributesFree> KeyAttributes()
{
    std::unique_ptr<GHashTable, TAttributesFree> LTable(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(LTable.get(), const_cast<char*>("purpose"), const_cast<char*>(KeyAttributeValue));
    return LTable;
}

// The result a call's callback leaves; shared with the callback, which may outlive a wait that gave up.
struct TAsyncCall {
    bool Done = false;
    GAsyncResult* Result = nullptr;

    ~TAsyncCall()
    {
        if (Result != nullptr)
            g_object_unref(Result);
    }
};
using TAsyncCallRef = std::shared_ptr<TAsyncCall>;

void OnCallDone(GObject*, GAsyncResult* AResult, gpointer AUser)
{
    const std::unique_ptr<TAsyncCallRef> LCall(static_cast<TAsyncCallRef*>(AUser));
    (*LCall)->Result = G_ASYNC_RESULT(g_object_ref(AResult));
    (*LCall)->Done = true;
}

// Iterates the context until the call is done or AMilliseconds pass.
void WaitForCall(GMainContext* AContext, const TAsyncCall& ACall, guint AMilliseconds)
{
    bool LTimedOut = false;
    GSource* LTimer = g_timeout_source_new(AMilliseconds);
    g_source_set_callback(
        LTimer,
        [](gpointer AFlag) -> gboolean {
            *static_cast<bool*>(AFlag) = true;
            return G_SOURCE_REMOVE;
        },
        &LTimedOut, nullptr);
    g_source_attach(LTimer, AContext);
    while (!ACall.Done && !LTimedOut)
        g_main_context_iteration(AContext, TRUE);
    g_source_destroy(LTimer);
    g_source_unref(LTimer);
}

// Runs asynchronous GLib calls on a private main context of the calling thread, so they work from any thread
// and never run Qt's events; each call gives up after SecretServiceTimeoutMs.
class TCallRunner {
public:
    TCallRunner() : FContext(g_main_context_new()) { g_main_context_push_thread_default(FContext); }
    ~TCallRunner()
    {
        g_main_context_pop_thread_default(FContext);
        g_main_context_unref(FContext);
    }
    TCallRunner(const TCallRunner&) = delete;
    TCallRunner& operator=(const TCallRunner&) = delete;

    // AStart(cancellable, callback, user data) starts the call; its result, or nullptr when it timed out.
    template <typename TStart>
    TAsyncCallRef Run(TStart AStart)
    {
        GCancellable* LCancellable = g_cancellable_new();
        const TAsyncCallRef LCall = std::make_shared<TAsyncCall>();
        AStart(LCancellable, OnCallDone, new TAsyncCallRef(LCall));
        WaitForCall(FContext, *LCall, SecretServiceTimeoutMs);
        const bool LTimedOut = !LCall->Done;
        if (LTimedOut) {
            // What the call answers now is the cancellation, which says nothing about the bus.
            g_cancellable_cancel(LCancellable);
            WaitForCall(FContext, *LCall, CancelGraceMs);
        }
        g_object_unref(LCancellable);
        return LTimedOut ? nullptr : LCall;
    }

private:
    GMainContext* FContext;
};

QString TakeError(GError* AError)
{
    const QString LText = QString::fromUtf8(AError->message);
    g_error_free(AError);
    return LText;
}

TServiceKeys Unavailable(const QString& AReason)
{
    TServiceKeys LResult;
    LResult.State = TServiceKeyState::Unavailable;
    LResult.Reason = AReason;
    return LResult;
}

const QString NoAnswer = QStringLiteral("the Secret Service does not answer");

struct TConnectionFree {
    void operator()(GDBusConnection* AConnection) const { g_object_unref(AConnection); }
};
using TConnection = std::unique_ptr<GDBusConnection, TConnectionFree>;

// One boolean or string-list answer of the bus daemon itself; nullptr when it did not answer.
GVariant* AskBus(TCallRunner& ARunner, GDBusConnection* AConnection, const char* AMethod, GVariant* AArguments,
                 const char* AReplyType, QString& AReason)
{
    const TAsyncCallRef LCall = ARunner.Run([&](GCancellable* ACancellable, GAsyncReadyCallback ADone, gpointer AUser) {
        g_dbus_connection_call(AConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               AMethod, AArguments, G_VARIANT_TYPE(AReplyType), G_DBUS_CALL_FLAGS_NONE,
                               static_cast<gint>(SecretServiceTimeoutMs), ACancellable, ADone, AUser);
    });
    if (!LCall) {
        AReason = QStringLiteral("the session bus does not answer");
        return nullptr;
    }
    GError* LError = nullptr;
    GVariant* LReply = g_dbus_connection_call_finish(AConnection, LCall->Result, &LError);
    if (LError)
        AReason = TakeError(LError);
    return LReply;
}

// Whether a Secret Service runs on the bus or can be started there; nullopt when the bus does not answer.
std::optional<bool> SecretServiceExists(TCallRunner& ARunner, GDBusConnection* AConnection, QString& AReason)
{
    GVariant* LOwned =
        AskBus(ARunner, AConnection, "NameHasOwner", g_variant_new("(s)", SecretsBusName), "(b)", AReason);
    if (LOwned == nullptr)
        return std::nullopt;
    gboolean LHasOwner = FALSE;
    g_variant_get(LOwned, "(b)", &LHasOwner);
    g_variant_unref(LOwned);
    if (LHasOwner)
        return true;
    GVariant* LActivatable = AskBus(ARunner, AConnection, "ListActivatableNames", nullptr, "(as)", AReason);
    if (LActivatable == nullptr)
        return std::nullopt;
    bool LFound = false;
    GVariantIter* LNames = nullptr;
    g_variant_get(LActivatable, "(as)", &LNames);
    const gchar* LName = nullptr;
    while (g_variant_iter_next(LNames, "&s", &LName))
        LFound = LFound || g_strcmp0(LName, SecretsBusName) == 0;
    g_variant_iter_free(LNames);
    g_variant_unref(LActivatable);
    return LFound;
}

}  // namespace

TServiceKeys LookupServiceKeys()
{
    if (!SessionBusMayExist())
        return {};
    TCallRunner LRunner;
    const TAsyncCallRef LBusCall =
        LRunner.Run([](GCancellable* ACancellable, GAsyncReadyCallback ADone, gpointer AUser) {
            g_bus_get(G_BUS_TYPE_SESSION, ACancellable, ADone, AUser);
        });
    if (!LBusCall)
        return Unavailable(QStringLiteral("the session bus does not answer"));
    GError* LError = nullptr;
    const TConnection LConnection(g_bus_get_finish(LBusCall->Result, &LError));
    if (!LConnection) {
        // A bus address that leads nowhere: there is no bus, and so no Secret Service.
        g_error_free(LError);
        return {};
    }
    // The shared connection would otherwise end the whole process when the bus goes away.
    g_dbus_connection_set_exit_on_close(LConnection.get(), FALSE);
    QString LReason;
    const std::optional<bool> LExists = SecretServiceExists(LRunner, LConnection.get(), LReason);
    if (!LExists)
        return Unavailable(LReason);
    if (!*LExists)
        return {};

    const auto LAttributes = KeyAttributes();
    // Without SECRET_SEARCH_UNLOCK nothing is unlocked and no prompt appears; locked items are listed all the same.
    const TAsyncCallRef LSearch =
        LRunner.Run([&](GCancellable* ACancellable, GAsyncReadyCallback ADone, gpointer AUser) {
            secret_service_search(nullptr, KeySchema(), LAttributes.get(),
                                  static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                                  ACancellable, ADone, AUser);
        });
    if (!LSearch)
        return Unavailable(NoAnswer);
    GList* LItems = secret_service_search_finish(nullptr, LSearch->Result, &LError);
    if (LError)
        return Unavailable(TakeError(LError));
    TServiceKeys LResult;
    LResult.State = TServiceKeyState::Missing;
    bool LAnyLocked = false;
    for (GList* LNode = LItems; LNode != nullptr; LNode = LNode->next) {
        auto* LItem = static_cast<SecretItem*>(LNode->data);
        if (secret_item_get_locked(LItem)) {
            LAnyLocked = true;
            continue;
        }
        SecretValue* LValue = secret_item_get_secret(LItem);
        if (LValue == nullptr)
            continue;
        gsize LLength = 0;
        const gchar* LText = secret_value_get(LValue, &LLength);
        TProtectionKey LKey;
        // A stored text that is no key is as good as none; a new key is stored beside it.
        if (LKey.FromText(QByteArray(LText, static_cast<qsizetype>(LLength))))
            LResult.Keys.push_back(LKey);
        secret_value_unref(LValue);
    }
    g_list_free_full(LItems, g_object_unref);
    if (!LResult.Keys.empty())
        LResult.State = TServiceKeyState::Found;
    else if (LAnyLocked)
        return Unavailable(QStringLiteral("the keyring that holds the key is locked"));
    return LResult;
}

bool StoreServiceKey(const TProtectionKey& AKey, QString& AReason)
{
    const auto LAttributes = KeyAttributes();
    QByteArray LText = AKey.ToText();
    TCallRunner LRunner;
    const TAsyncCallRef LCall = LRunner.Run([&](GCancellable* ACancellable, GAsyncReadyCallback ADone, gpointer AUser) {
        secret_password_storev(KeySchema(), LAttributes.get(), SECRET_COLLECTION_DEFAULT,
                               "Tallomir data protection key", LText.constData(), ACancellable, ADone, AUser);
    });
    OPENSSL_cleanse(LText.data(), static_cast<size_t>(LText.size()));
    if (!LCall) {
        AReason = NoAnswer;
        return false;
    }
    GError* LError = nullptr;
    const bool LStored = secret_password_store_finish(LCall->Result, &LError);
    if (LError)
        AReason = TakeError(LError);
    else if (!LStored)
        AReason = QStringLiteral("the Secret Service did not store the key");
    return LStored;
}

}  // namespace tallomir
