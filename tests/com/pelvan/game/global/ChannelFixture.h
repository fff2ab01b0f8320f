#pragma once
// The channel operations against a recording SDK: one object that is the class, its getInstance
// and its static "instance" alike, logging every call with the forms of its arguments (s: String,
// i: int, n: Number, b: Boolean, f: function, null, undefined) and answering the constants and
// return values a test gives it. Events are sent by hand (dispatchEvent). Time runs on the manual
// clock; the device alert answers as the test says.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/ChannelKeys.h"
#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/NativeAlert.h"
#include "platform/NativeApplication.h"
#include "platform/Xml.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

// A player's view that logs the return to the start as "quitGame" and is otherwise the silent one.
class QuitLoggingView : public com::pelvan::game::global::PlayerView {
public:
    explicit QuitLoggingView(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void quitGame() override { log_->push_back("quitGame"); }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

class RecordingSdk : public platform::Extension {
public:
    RecordingSdk(std::string name, std::shared_ptr<std::vector<std::string>> log) : name_(std::move(name)), log_(std::move(log)) {}

    std::map<std::string, platform::Value> constants;
    std::map<std::string, platform::Value> returns;
    std::vector<std::vector<platform::Value>> lastArgs;   // by call, in order

    platform::Value call(const std::string& method, const std::vector<platform::Value>& args = {}) override {
        if (method == "getInstance") return self();
        std::string entry = name_ + ":" + method + "(";
        for (std::size_t i = 0; i < args.size(); ++i) entry += (i ? "," : "") + form(args[i]);
        log_->push_back(entry + ")");
        lastArgs.push_back(args);
        const auto it = returns.find(method);
        return it == returns.end() ? platform::Value() : it->second;
    }
    platform::Value member(const std::string& name) override {
        if (name == "instance") return self();
        const auto it = constants.find(name);
        return it == constants.end() ? platform::Value() : it->second;
    }
    platform::Value self() { return platform::Value(std::static_pointer_cast<platform::Object>(shared_from_this())); }
    void send(const std::string& type, const std::string& code, const std::string& level, platform::Value data = {},
              platform::Value fields = {}) {
        dispatchEvent(platform::ExtensionEvent{type, code, level, std::move(data), std::move(fields)});
    }
    void status(const std::string& code, const std::string& level) { send("status", code, level); }
    // An event of its own kind with a JSON text as its data.
    void json(const std::string& type, const std::string& data) { send(type, "", "", platform::Value(data)); }

    static std::string form(const platform::Value& v) {
        using K = platform::Value::Kind;
        if (v.refAs<platform::ExtensionCallback>()) return "f";
        switch (v.kind()) {
            case K::Undefined: return "undefined";
            case K::Null: return "null";
            case K::Bool: return std::string("b:") + (v.toBoolean() ? "true" : "false");
            case K::Int: return "i:" + platform::ToString(v);
            case K::Double: return "n:" + platform::ToString(v);
            case K::String: return "s:" + v.asString();
            default: return "o:" + platform::ToString(v);
        }
    }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

class ChannelFixture : public ::testing::Test {
protected:
    using GlobalPFExt = com::pelvan::game::global::GlobalPFExt;
    using EventDispatcherExt = com::pelvan::extensions::EventDispatcherExt;
    using MainConfig = com::pelvan::global::MainConfig;
    using GlobalLocalStore = com::pelvan::game::global::GlobalLocalStore;
    using GlobalStaticConst = com::pelvan::global::GlobalStaticConst;
    using Value = platform::Value;

    void SetUp() override {
        platform::utils::resetTimingForTests();
        platform::utils::setClock(clock);
        // The client's own texts (the alerts', the shares').
        std::string table;
        if (com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table))
            com::pelvan::game::global::GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
        com::pelvan::extensions::ChannelKeys keys;
        keys.keys = {{"appId", "1234"}, {"appKey", "KEY"}, {"appSecret", "SECRET"},
                     {"developerId", "11"}, {"gameId", "22"}, {"serverId", "33"}};
        com::pelvan::extensions::ChannelKeys::configure(keys);
        com::pelvan::game::global::pfext::Neighbours::outApp = [this] { log->push_back("outApp"); };
        com::pelvan::game::global::pfext::Neighbours::showPfWindow = [this](int s) {
            log->push_back("showPfWindow " + std::to_string(s));
        };
        platform::NativeAlert::setShower([this](const platform::NativeAlert::Request& r) {
            alerts.push_back(r.message);
            return alertAnswer;
        });
    }
    void TearDown() override {
        // A sign-in or purchase still waiting keeps its handlers on the SDK, and they hold the
        // SDK through their context: the recording SDKs let go of them with the test.
        for (const auto& made : mades) {
            made->clearEventListeners();
            made->lastArgs.clear();   // callbacks handed to the SDK hold their context too
            made->returns.clear();
        }
        mades.clear();
        GlobalPFExt::resetForTests();
        EventDispatcherExt::resetForTests();
        MainConfig::resetForTests();
        platform::ExtensionRegistry::resetForTests();
        platform::NativeApplication::resetForTests();
        platform::NativeAlert::resetForTests();
        com::pelvan::extensions::ChannelKeys::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        com::pelvan::game::global::GlobalData::s_isGameing = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        for (std::string* field : {&GlobalLocalStore::s_pf_token_curr, &GlobalLocalStore::s_pf_uid_curr,
                                   &GlobalLocalStore::s_pf_code_curr, &GlobalLocalStore::s_pf_userid,
                                   &GlobalLocalStore::s_pf_sign, &GlobalLocalStore::s_pf_serverid,
                                   &GlobalLocalStore::s_pf_sessionId_pay, &GlobalLocalStore::s_pf_timestamp})
            field->clear();
        GlobalLocalStore::s_pf_userObj = nullptr;
        GlobalLocalStore::s_pf_serverObj = nullptr;
        platform::utils::resetTimingForTests();
    }

    // The channel on the platform ("Android", "iOS" or "Linux") with the recording SDK as its class.
    std::shared_ptr<RecordingSdk> channel(const std::string& code, const std::string& platformWord) {
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalStaticConst::s_isAndroid = platformWord == "Android";
        GlobalStaticConst::s_isIOS = platformWord == "iOS";
        sdk = make("Sdk");
        MainConfig::classMainExtension = sdk->self();
        return sdk;
    }
    std::shared_ptr<RecordingSdk> make(const std::string& name) {
        auto made = std::make_shared<RecordingSdk>(name, log);
        mades.push_back(made);
        return made;
    }
    // Registers a recording class under the qualified name.
    std::shared_ptr<RecordingSdk> registerClass(const std::string& qualified, const std::string& name) {
        auto cls = make(name);
        platform::ExtensionRegistry::registerClass(qualified, [cls] { return cls; });
        return cls;
    }
    void advance(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken = *log;
        log->clear();
        return taken;
    }

    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingSdk> sdk;
    std::vector<std::shared_ptr<RecordingSdk>> mades;   // every SDK of the test, cleared at its end
    std::vector<std::string> alerts;
    int alertAnswer = -1;
    int continued = 0;
    GlobalPFExt::Action next = [this] { ++continued; };
};

}  // namespace zavtest
