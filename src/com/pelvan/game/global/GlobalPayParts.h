#pragma once
// What the payment's source files share: the request lanes (confirmations queued per command, the
// coin check collapsed), the Google Play hand-over and the App Store state's reset.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "com/pelvan/net/SendServiceRPCFun.h"
#include "platform/Value.h"

namespace platform { class Extension; }
namespace com::pelvan::net { class RequestLane; }

namespace com::pelvan::game::global::paypart {

// The queue of a command's requests (GlobalPay::requestCoins lets only one check wait).
net::RequestLane& lane(const std::string& command);
std::map<std::string, std::unique_ptr<net::RequestLane>>& lanesForTests();
// Sends a confirmation through its command's queue; `reply` runs on a reply with return code 0.
void confirm(const std::string& command, net::SendServiceRPCFun::Sender sender, platform::Value params,
             std::function<void(const platform::Value&)> reply);
// Sends a Google Play purchase {json, signature, itemId} with "user.google_pay".
void sendGooglePurchase(const platform::Value& purchase);
// The Google Play object: of MainConfig::classGooglePay, else of the extension registered under
// "platform.ext.googlePlay::GooglePlay"; null when neither.
std::shared_ptr<platform::Extension> googlePlay();
// Hands the Google Play object the function that receives its purchases.
void armGooglePlay(const std::shared_ptr<platform::Extension>& play);
void resetStoreForTests();
// What the payment shows, through the player's view (PlayerView) as every rule's.
void popError(const std::string& message);
void popAward(const std::string& type, const std::string& message, const platform::Value& item);
void showReward(const platform::Value& list);
void tips(const std::string& title, const std::string& message, const std::string& button, std::function<void()> callback);
void loading(bool shown);

}  // namespace com::pelvan::game::global::paypart
