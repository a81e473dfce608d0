#include "ProgramBus.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <memory>

namespace mirab::cli {

namespace {

constexpr const char* kService = "com.mirab.WirelessMouse";
constexpr const char* kPath = "/com/mirab/WirelessMouse";
constexpr const char* kInterface = "com.mirab.WirelessMouse1";
// Long enough for the bus to start the program (and the program to load) first.
constexpr std::uint64_t kCallTimeoutUs = 30'000'000;

struct BusCloser {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

class BusError {
public:
    BusError() = default;
    ~BusError() { sd_bus_error_free(&error_); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    sd_bus_error* get() { return &error_; }

private:
    sd_bus_error error_ = SD_BUS_ERROR_NULL;
};

BusAnswer NoProgram(const std::string& why) {
    return {BusAnswer::Kind::kNoProgram, why};
}

// The device commands reach the program only on the session bus of the user's desktop.
BusAnswer NoSessionBus(int result) {
    return NoProgram(std::string("no session bus to reach the program on (") +
                     std::strerror(-result) +
                     "); run this inside the desktop session, or set DBUS_SESSION_BUS_ADDRESS");
}

// The errors of a bus that cannot reach the program, apart from the program's own.
bool MeansNoProgram(const char* name) {
    for (const char* prefix :
         {"org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
          "org.freedesktop.DBus.Error.Spawn", "org.freedesktop.DBus.Error.NoReply",
          "org.freedesktop.DBus.Error.Timeout", "org.freedesktop.DBus.Error.TimedOut",
          "org.freedesktop.DBus.Error.Disconnected", "org.freedesktop.DBus.Error.NoServer"}) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) {
            return true;
        }
    }
    return false;
}

BusAnswer FromError(int result, BusError& error) {
    const sd_bus_error* e = error.get();
    if (!sd_bus_error_is_set(e)) {
        return NoSessionBus(result);
    }
    const std::string message = e->message != nullptr ? e->message : e->name;
    if (std::strcmp(e->name, "org.freedesktop.DBus.Error.InvalidArgs") == 0) {
        return {BusAnswer::Kind::kInvalidArguments, message};
    }
    if (MeansNoProgram(e->name)) {
        return NoProgram("the program is not running and the session bus cannot start it (" +
                         message + ")");
    }
    return {BusAnswer::Kind::kFailed, message};
}

BusAnswer Open(Bus& bus) {
    sd_bus* opened = nullptr;
    const int result = sd_bus_open_user(&opened);
    bus.reset(opened);
    if (result < 0) {
        return NoSessionBus(result);
    }
    return {};
}

int Append(sd_bus_message* message, const BusArgument& argument) {
    return std::visit(
        [message](const auto& value) -> int {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return sd_bus_message_append_basic(message, 'i', &value);
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                return sd_bus_message_append_basic(message, 'u', &value);
            } else if constexpr (std::is_same_v<T, bool>) {
                const int flag = value ? 1 : 0;
                return sd_bus_message_append_basic(message, 'b', &flag);
            } else {
                return sd_bus_message_append_basic(message, 's', value.c_str());
            }
        },
        argument);
}

// The value inside the variant the message is at; false for a type the program never sends.
bool ReadVariant(sd_bus_message* reply, BusProperty& value) {
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(reply, &type, &contents) < 0 || contents == nullptr ||
        sd_bus_message_enter_container(reply, 'v', contents) < 0) {
        return false;
    }
    const std::string_view kind(contents);
    int result = -1;
    if (kind == "i") {
        std::int32_t number = 0;
        result = sd_bus_message_read_basic(reply, 'i', &number);
        value = number;
    } else if (kind == "b") {
        int flag = 0;
        result = sd_bus_message_read_basic(reply, 'b', &flag);
        value = flag != 0;
    } else if (kind == "s") {
        const char* text = nullptr;
        result = sd_bus_message_read_basic(reply, 's', &text);
        value = std::string(text != nullptr ? text : "");
    } else if (kind == "ai") {
        const void* items = nullptr;
        std::size_t size = 0;
        result = sd_bus_message_read_array(reply, 'i', &items, &size);
        const auto* numbers = static_cast<const std::int32_t*>(items);
        value =
            std::vector<std::int32_t>(numbers, numbers + (items ? size / sizeof(std::int32_t) : 0));
    } else {
        result = sd_bus_message_skip(reply, contents);
    }
    return result >= 0 && sd_bus_message_exit_container(reply) >= 0;
}

bool ReadProperties(sd_bus_message* reply, BusProperties& properties) {
    if (sd_bus_message_enter_container(reply, 'a', "{sv}") < 0) {
        return false;
    }
    int entered = 0;
    while ((entered = sd_bus_message_enter_container(reply, 'e', "sv")) > 0) {
        const char* name = nullptr;
        BusProperty value;
        if (sd_bus_message_read_basic(reply, 's', &name) < 0 || !ReadVariant(reply, value) ||
            sd_bus_message_exit_container(reply) < 0) {
            return false;
        }
        properties[name] = std::move(value);
    }
    return entered == 0 && sd_bus_message_exit_container(reply) >= 0;
}

// One method call on the program's object; the reply stays readable while bus is open.
BusAnswer Call(Bus& bus, const char* interface, std::string_view method,
               const std::vector<BusArgument>& args, Message& reply) {
    if (BusAnswer opened = Open(bus); opened.kind != BusAnswer::Kind::kDone) {
        return opened;
    }
    sd_bus_message* created = nullptr;
    const std::string member(method);
    int result = sd_bus_message_new_method_call(bus.get(), &created, kService, kPath, interface,
                                                member.c_str());
    Message call(created);
    for (const BusArgument& argument : args) {
        if (result >= 0) {
            result = Append(call.get(), argument);
        }
    }
    if (result < 0) {
        return NoProgram(std::string("cannot call the program (") + std::strerror(-result) + ")");
    }
    BusError error;
    sd_bus_message* answered = nullptr;
    result = sd_bus_call(bus.get(), call.get(), kCallTimeoutUs, error.get(), &answered);
    reply.reset(answered);
    return result < 0 ? FromError(result, error) : BusAnswer{};
}

} // namespace

BusAnswer CallProgram(std::string_view method, const std::vector<BusArgument>& args) {
    Bus bus;
    Message reply;
    return Call(bus, kInterface, method, args, reply);
}

BusAnswer ReadProgramProperties(BusProperties& properties) {
    Bus bus;
    Message reply;
    BusAnswer answer =
        Call(bus, "org.freedesktop.DBus.Properties", "GetAll", {std::string(kInterface)}, reply);
    if (answer.kind == BusAnswer::Kind::kDone && !ReadProperties(reply.get(), properties)) {
        answer = {BusAnswer::Kind::kFailed, "the program's answer could not be read"};
    }
    return answer;
}

} // namespace mirab::cli
