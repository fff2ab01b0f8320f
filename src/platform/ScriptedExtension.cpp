/*
 * Plays back a JSON script in place of real extension classes. Registering turns each entry of the
 * script's "classes" into one read-only Script and a registry factory; the class object that
 * factory makes creates its single instance on first need, and both answer from the same Script. A
 * call is logged, picks its answer by a per-method count, sends the answer's events and then its
 * call-back, and returns the scripted value. The log is one list for the whole process.
 */
#include "platform/ScriptedExtension.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Json.h"
#include "platform/utils/TimerQueue.h"

namespace platform {

// Users hold it as const; the counts sit behind a pointer so that call() can still advance them.
struct ScriptedExtension::Script {
    std::string name;
    Value constants;
    Value methods;
    // Calls so far per method (shared by the class and its instance).
    std::shared_ptr<std::map<std::string, std::size_t>> counts = std::make_shared<std::map<std::string, std::size_t>>();
};

namespace {

std::vector<std::string>& logEntries() {
    static std::vector<std::string> entries;
    return entries;
}

std::string shortName(const std::string& qualified) {
    const std::size_t at = qualified.rfind("::");
    return at == std::string::npos ? qualified : qualified.substr(at + 2);
}

// The call-back test comes first because ToString would give a reference as "[object Object]".
// Arrays go through JSON to keep their nesting: [1,[2]] would otherwise read "1,2".
std::string argText(const Value& value) {
    if (value.refAs<ExtensionCallback>()) return "<function>";
    if (value.isUndefined()) return "undefined";
    if (value.isNull()) return "null";
    if (value.isObject() || value.isArray()) return Json::stringify(value);
    return ToString(value);
}

ExtensionEvent eventOf(const Value& spec) {
    ExtensionEvent event;
    if (spec["type"].isString()) event.type = ToString(spec["type"]);
    if (!spec["code"].isUndefined()) event.code = ToString(spec["code"]);
    if (!spec["level"].isUndefined()) event.level = ToString(spec["level"]);
    event.data = spec["data"];
    event.fields = spec["fields"];
    return event;
}

// Runs `send` now (no "afterMs") or after the delay through the timer queue.
void sendLater(const Value& spec, std::function<void()> send) {
    // Only a missing "afterMs" sends at once; a delay of 0 still goes through the timer queue.
    if (spec["afterMs"].isUndefined()) {
        send();
        return;
    }
    utils::setTimeout(std::move(send), ToNumber(spec["afterMs"]));
}

}  // namespace

ScriptedExtension::ScriptedExtension(std::shared_ptr<const Script> script, bool isClass)
    : script_(std::move(script)), isClass_(isClass) {}

ScriptedExtension::~ScriptedExtension() = default;

std::string ScriptedExtension::qualifiedTypeName() const { return script_->name; }

std::shared_ptr<ScriptedExtension> ScriptedExtension::instance() {
    // An instance answers itself, so getInstance called on it never makes a second one.
    if (!isClass_) return std::static_pointer_cast<ScriptedExtension>(shared_from_this());
    if (!instance_) instance_ = std::make_shared<ScriptedExtension>(script_, false);
    return instance_;
}

Value ScriptedExtension::member(const std::string& name) {
    // Tested before the constants, so a scripted constant named "instance" is never reached.
    if (name == "instance") return Value(std::static_pointer_cast<Object>(instance()));
    if (script_->constants.isObject()) return script_->constants[name];
    return Value();
}

std::shared_ptr<Extension> ScriptedExtension::construct() {
    logEntries().push_back(shortName(script_->name) + ":new()");
    return instance();
}

Value ScriptedExtension::call(const std::string& method, const std::vector<Value>& args) {
    const Value scripted = script_->methods.isObject() ? script_->methods[method] : Value();
    // An unscripted getInstance leaves here, before the log and the count are touched.
    if (method == "getInstance" && scripted.isUndefined()) return Value(std::static_pointer_cast<Object>(instance()));

    std::string entry = shortName(script_->name) + (isClass_ ? "::" : ":") + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) entry += (i ? "," : "") + argText(args[i]);
    logEntries().push_back(entry + ")");

    // The count advances before anything is sent: a listener that calls the same method again from
    // an immediate event already gets the next answer.
    std::size_t& count = (*script_->counts)[method];
    const std::size_t index = count++;
    Value answer = scripted;
    if (scripted.isArray()) {
        const std::size_t n = scripted.length();
        // Two answers serve indexes 0, 1, 2 as first, second, second; an empty list answers
        // undefined.
        answer = n == 0 ? Value() : scripted[index < n ? index : n - 1];
    }
    if (!answer.isObject()) return Value();

    // Held weakly so that a waiting timer does not keep the target alive; an event due after the
    // object is gone is dropped.
    std::weak_ptr<Extension> target = weak_from_this();
    const Value& events = answer["events"];
    if (events.isArray()) {
        const std::size_t n = events.length();
        for (std::size_t i = 0; i < n; ++i) {
            // Copied into the closure, since a delayed send runs after `answer` has left scope.
            const Value spec = events[i];
            sendLater(spec, [target, spec] {
                if (auto object = target.lock()) object->dispatchEvent(eventOf(spec));
            });
        }
    }
    const Value& callback = answer["callback"];
    if (callback.isObject()) {
        const std::size_t at = static_cast<std::size_t>(ToNumber(callback["arg"]));
        // An index past the arguments, or an argument that is no call-back, sends nothing and the
        // call still returns its value.
        if (at < args.size()) {
            if (auto fn = args[at].refAs<ExtensionCallback>()) {
                std::vector<Value> values;
                const Value& given = callback["values"];
                for (std::size_t i = 0; i < given.length(); ++i) values.push_back(given[i]);
                sendLater(callback, [fn, values] { (*fn)(values); });
            }
        }
    }
    const Value& returns = answer["returns"];
    // A getInstance scripted only for its events still hands out the instance.
    if (method == "getInstance" && returns.isUndefined()) return Value(std::static_pointer_cast<Object>(instance()));
    // {"$class": name} answers the class of that name (a constants or status-code class).
    if (returns.isObject() && returns["$class"].isString()) return ExtensionRegistry::lookUp(returns["$class"].asString());
    return returns;
}

bool ScriptedExtension::registerScript(const Value& script) {
    const Value& classes = script["classes"];
    if (!classes.isObject()) return false;
    for (const auto& member : classes.object()->members()) {
        const std::string name(member.first.view());
        auto data = std::make_shared<Script>();
        data->name = name;
        data->constants = classes[name]["constants"];
        data->methods = classes[name]["methods"];
        std::shared_ptr<const Script> shared = data;
        // The factory captures the Script, so all class objects it makes continue the same call
        // counts.
        ExtensionRegistry::registerClass(name, [shared] { return std::make_shared<ScriptedExtension>(shared, true); });
    }
    return true;
}

bool ScriptedExtension::registerScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zav: channel script %s cannot be read\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A parse error is reported and turned into false here instead of reaching the caller.
    try {
        return registerScript(Json::parse(text.str()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zav: channel script %s: %s\n", path.c_str(), e.what());
        return false;
    }
}

const std::vector<std::string>& ScriptedExtension::callLog() { return logEntries(); }

void ScriptedExtension::clearCallLog() { logEntries().clear(); }

}  // namespace platform
