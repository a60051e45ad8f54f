// A desktop session manager cut down to what the end-to-end tests need: it lets one program
// join the session (X Session Management Protocol), and on SIGUSR1 ends the session the way a
// logout does: "save yourself" with shutdown, then "die" once the program says it saved.
//
// Usage: session_manager_stub ADDRESS_FILE
// Writes the address to give the program in SESSION_MANAGER into ADDRESS_FILE once it listens,
// reports each step on standard output, and ends when the program has left after the session
// ended, or on SIGTERM.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace glimmertail {
namespace {

// Write end of the self-pipe. The handler writes a byte here so the poll in Run wakes even when a
// signal lands between the flag checks and the call to poll.
int wakeWriteEnd = -1;
// Set only by OnSignal and read by the loop in Run. Being volatile sig_atomic_t makes that access
// well defined from a handler.
volatile sig_atomic_t endRequested = 0;
volatile sig_atomic_t stopRequested = 0;

// SIGUSR1 asks for the session to end, and any other installed signal (SIGTERM) asks the stub to
// stop. The pipe is non-blocking, so a full pipe drops the byte instead of stalling the handler; a
// byte already waiting wakes poll just as well, so a failed write is ignored.
extern "C" void OnSignal(int signalNumber) {
    if (signalNumber == SIGUSR1) {
        endRequested = 1;
    } else {
        stopRequested = 1;
    }
    const char byte = 1;
    if (::write(wakeWriteEnd, &byte, 1) < 0) {
    }
}

// Flushes after each line because stdout to a pipe is fully buffered, and the tests read each step
// as it happens.
void Report(const char* step) {
    std::printf("%s\n", step);
    std::fflush(stdout);
}

// The one program in the session, and how far it has got.
struct Client {
    IceConn ice = nullptr;
    SmsConn sms = nullptr;
    bool registered = false;
    // Set when the connection closes or is lost, and cleared on a new accept. Together with
    // sessionEnding, it ends the loop in Run.
    bool gone = false;
};

// A single global, because the callbacks receive no data of their own: SmsInitialize is given
// nullptr for it.
Client client;

// Only programs on this machine may join, whatever their credentials: the tests run here.
Bool TrustLocalClients(char* hostName) {
    // Accepts only host names beginning with "local/". A null name is refused.
    return hostName != nullptr && std::string(hostName).starts_with("local/") ? True : False;
}

// Frees previousId and the generated id here, as the callback owns them. fixedId is used only when
// ID generation fails. Returning 1 accepts the registration.
Status RegisterClient(SmsConn sms, SmPointer /*data*/, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(sms);
    std::string fixedId = "1glimmertail-test-client";
    SmsRegisterClientReply(sms, id != nullptr ? id : fixedId.data());
    std::free(id);
    client.registered = true;
    Report("registered");
    return 1;
}

// Interaction is granted at once: there is no other client to wait for.
void InteractRequest(SmsConn sms, SmPointer /*data*/, int /*dialogType*/) {
    SmsInteract(sms);
}

void InteractDone(SmsConn /*sms*/, SmPointer /*data*/, Bool /*cancelShutdown*/) {}

// Save requests from the client are ignored. The session ends only through SIGUSR1.
void SaveYourselfRequest(SmsConn /*sms*/, SmPointer /*data*/, int /*saveType*/, Bool /*shutdown*/,
                         int /*interactStyle*/, Bool /*fast*/, Bool /*global*/) {}

void SaveYourselfPhase2Request(SmsConn sms, SmPointer /*data*/) {
    SmsSaveYourselfPhase2(sms);
}

// Whether or not the save succeeded, the reply is followed by Die, as at a logout. The report lets
// the tests see the outcome.
void SaveYourselfDone(SmsConn sms, SmPointer /*data*/, Bool success) {
    Report(success ? "saved" : "save failed");
    SmsDie(sms);
}

// Takes the ICE connection before SmsCleanUp releases the SMS one. The connection is closed
// without shutdown negotiation so it ends at once, then the state is reset and marked gone so the
// loop can finish.
void CloseConnection(SmsConn sms, SmPointer /*data*/, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(sms);
    SmsCleanUp(sms);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    client = Client{};
    client.gone = true;
    Report("left");
}

// Properties are stored nowhere and are only freed. The same goes for names in DeleteProperties
// below.
void SetProperties(SmsConn /*sms*/, SmPointer /*data*/, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void DeleteProperties(SmsConn /*sms*/, SmPointer /*data*/, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        std::free(names[i]);
    }
    std::free(names);
}

// Always answers with an empty property list.
void GetProperties(SmsConn sms, SmPointer /*data*/) {
    SmsReturnProperties(sms, 0, nullptr);
}

// Runs when a connection opens XSMP. It records the connection and installs every callback; the
// mask names each one set below. Returning 1 accepts the client.
Status NewClient(SmsConn sms, SmPointer /*data*/, unsigned long* mask, SmsCallbacks* callbacks,
                 char** /*failureReason*/) {
    client.sms = sms;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    *callbacks = SmsCallbacks{};
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Writes to a sibling ".part" file, so "addr" is written as "addr.part", then renames it into
// place. A test waiting for the file therefore never reads half an address.
bool WriteAddress(const std::string& file, const char* address) {
    const std::string part = file + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fprintf(out, "%s\n", address) > 0;
    // fclose is checked because a buffered write may fail only when the buffer is flushed at
    // close.
    return std::fclose(out) == 0 && written && std::rename(part.c_str(), file.c_str()) == 0;
}

int Run(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ADDRESS_FILE\n",
                     argc > 0 ? argv[0] : "session_manager_stub");
        return 2;
    }
    int wake[2];
    // O_NONBLOCK keeps both the handler's write and the drain loop's reads from ever blocking.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("pipe2");
        return 1;
    }
    wakeWriteEnd = wake[1];
    // No SA_RESTART flag is set, so a signal interrupts poll with EINTR rather than restarting it.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    char error[256] = {};
    // XSMP must be registered with ICE before listening, so that accepted connections can open it.
    // Here NewClient, installed for new clients, is what opens it.
    if (SmsInitialize("glimmertail-tests", "1.0", NewClient, nullptr, TrustLocalClients,
                      sizeof error, error) == 0) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (IceListenForConnections(&listenCount, &listeners, sizeof error, error) == 0) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i) {
        IceSetHostBasedAuthProc(listeners[i], TrustLocalClients);
    }
    // Joins the listeners' network ids into the single string that SESSION_MANAGER carries.
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    if (address == nullptr || !WriteAddress(argv[1], address)) {
        std::fprintf(stderr, "cannot write the address to %s\n", argv[1]);
        return 1;
    }
    std::free(address);
    Report("listening");

    bool sessionEnding = false;
    // Runs until SIGTERM, or until the client is gone after the session began ending. A client
    // leaving earlier does not end the stub.
    while (stopRequested == 0 && !(sessionEnding && client.gone)) {
        // Rebuilt every round. Slot 0 is the pipe, slots 1 to listenCount are the listeners, and
        // the client comes last; the indices below rely on this order.
        std::vector<pollfd> watched;
        watched.push_back({wake[0], POLLIN, 0});
        for (int i = 0; i < listenCount; ++i) {
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        }
        if (client.ice != nullptr) {
            watched.push_back({IceConnectionNumber(client.ice), POLLIN, 0});
        }
        // EINTR from a signal just continues the round: every revents is then 0 and only the flags
        // act.
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            std::perror("poll");
            return 1;
        }
        char drained[16];
        // Drains every pending byte so the next poll blocks again.
        while (::read(wake[0], drained, sizeof drained) > 0) {
        }
        // Runs once. It asks for a global and local save with shutdown set, no interaction and
        // fast off. With no registered client, the stub exits with status 1.
        if (endRequested != 0 && !sessionEnding) {
            sessionEnding = true;
            if (client.registered) {
                Report("ending the session");
                SmsSaveYourself(client.sms, SmSaveBoth, True, SmInteractStyleNone, False);
            } else {
                Report("no client to end");
                return 1;
            }
        }
        for (int i = 0; i < listenCount; ++i) {
            // Only one client at a time: a further connection waits in its listener while one is
            // connected.
            if ((watched[1 + i].revents & POLLIN) != 0 && client.ice == nullptr) {
                IceAcceptStatus status = IceAcceptSuccess;
                client.ice = IceAcceptConnection(listeners[i], &status);
                client.gone = false;
            }
        }
        const std::size_t clientSlot = 1 + static_cast<std::size_t>(listenCount);
        // The size check matters because a connection accepted just above has no slot in this
        // round's list yet.
        if (client.ice != nullptr && watched.size() > clientSlot &&
            (watched[clientSlot].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            // On an I/O error this tears down what exists, as CloseConnection does. sms is null if
            // XSMP was never opened.
            if (IceProcessMessages(client.ice, nullptr, nullptr) == IceProcessMessagesIOError) {
                if (client.sms != nullptr) {
                    SmsCleanUp(client.sms);
                }
                IceSetShutdownNegotiation(client.ice, False);
                IceCloseConnection(client.ice);
                client = Client{};
                client.gone = true;
                Report("connection lost");
            }
        }
    }
    IceFreeListenObjs(listenCount, listeners);
    return 0;
}

}  // namespace
}  // namespace glimmertail

int main(int argc, char* argv[]) {
    return glimmertail::Run(argc, argv);
}
