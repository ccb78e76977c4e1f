/*
 * Turns the name of a share target into an Android send intent and starts it through the system's
 * chooser. A request runs from onNativeShare to onAndroidShare, which picks the package and the
 * message, and on to ShareData, which builds the intent. Those two steps also talk through
 * IsAppInstalled and selectedSharingOption, so ShareData depends on both having been set for the
 * same request. The link comes from on_start, which has to run before the first share. Printing is
 * a separate path and uses none of this state.
 */
#include "parents/native_share_controller.h"

#include "profiles/app_share_call.h"

#include "app/store_page_address.h"

#include "engine/core/log.h"
#include "engine/platform/android_exception.h"
#include "engine/platform/platform.h"
#include "engine/platform/print_library.h"

namespace {

std::string facebook_text(const NativeShareController& c) { return c.FBShareText; }
std::string whatsapp_text(const NativeShareController& c) { return c.WhatsappShareText; }
std::string twitter_text(const NativeShareController& c) { return c.TwitterShareText; }
// The three parts are joined with nothing between them, so any space or line break has to be
// inside the parts.
std::string email_text(const NativeShareController& c) {
  return c.GmailShareText_1 + c.GmailShareText_2 + c.GmailShareText_3;
}

} // namespace

// Built on the first call and kept until the program ends, so the pointers FindShareOption hands
// out stay valid. The order of packages matters: "Facebook" tries com.facebook.katana first and
// com.facebook.lite only when that one is not found.
const std::vector<NativeShareController::ShareOption>& NativeShareController::ShareOptions() {
  static const std::vector<ShareOption> s_options = {
      {"Facebook", {"com.facebook.katana", "com.facebook.lite"}, facebook_text},
      {"WhatsApp", {"com.whatsapp"}, whatsapp_text},
      {"Instagram", {"com.instagram.android"}, facebook_text},
      {"FacebookMessanger", {"com.facebook.orca", "com.facebook.mlite"}, facebook_text},
      {"Twitter", {"com.twitter.android", "com.twitter.android.lite"}, twitter_text},
      {"Email", {"com.google.android.gm"}, email_text},
  };
  return s_options;
}

// The match is exact, letter case included. Null for an unknown name, which onAndroidShare then
// treats like a general share.
const NativeShareController::ShareOption* NativeShareController::FindShareOption(std::string_view name) {
  for (const ShareOption& option : ShareOptions())
    if (option.name == name) return &option;
  return nullptr;
}

void NativeShareController::bind(wb::ClassBinder<NativeShareController>& c) {
  c.field("LinkCopiedNotice", &NativeShareController::LinkCopiedNotice);
  c.method("onNativeShare", &NativeShareController::onNativeShare);
  c.method("SharePrint", &NativeShareController::SharePrint);
}

// Message texts set before this runs are lost; they have to be set afterwards.
void NativeShareController::on_start() {
  for (std::string* message : {&FBShareText, &WhatsappShareText, &TwitterShareText, &GmailSubject, &GmailShareText_1,
                               &GmailShareText_2, &GmailShareText_3, &GeneralShareText})
    message->clear();
  gameLink = StorePageAddress::PageFor(wb::Platform::application().package_identifier());
  // The child list sits below the parents' area and shares through this seam.
  AppShareCall::Install(*this, [this](const std::string& name) { onNativeShare(name); });
}

void NativeShareController::onNativeShare(const std::string& ApplicationName) { onAndroidShare(ApplicationName); }

void NativeShareController::onAndroidShare(const std::string& ApplicationName) {
  // Reset before the network check, so a share that stops there does not leave the previous app's
  // choice behind.
  IsAppInstalled = false;
  selectedSharingOption = k_general;
  std::string message = GeneralShareText;
  std::string package;
  if (!isInternetAvailable()) return;
  const ShareOption* option = nullptr;
  if (!wb::Platform::application().runs_in_editor() && ApplicationName != k_general)
    option = FindShareOption(ApplicationName);
  if (option) {
    for (std::string_view candidate : option->packages) {
      if (!CheckForAppInstalled(std::string(candidate))) continue;
      package = candidate;
      // Read from the fields at the moment of sharing, so a text changed since the start is the
      // one sent.
      message = option->message(*this);
      selectedSharingOption = option->name;
      IsAppInstalled = true;
      break;
    }
    // Not installed: the general message goes to the chooser; the package rides along unused.
    if (!IsAppInstalled) package = option->packages.front();
  }
  ShareData(package, message);
}

void NativeShareController::ShareData(const std::string& PackageName, const std::string& Message) {
  if (wb::Platform::application().runs_in_editor()) return;
  wb::AndroidIntent intent;
  intent.set_action(std::string(wb::AndroidIntent::k_action_send));
  intent.set_type(std::string(k_text_type));
  // Holds only when the "Email" row's package was found: otherwise selectedSharingOption is still
  // k_general and the message goes without a subject.
  if (selectedSharingOption == k_email) intent.put_extra(std::string(wb::AndroidIntent::k_extra_subject), GmailSubject);
  // The link follows the message directly, with no separator; with an empty message the text is
  // the link alone.
  intent.put_extra(std::string(wb::AndroidIntent::k_extra_text), Message + gameLink);
  // Addressed to one package, the chooser can offer only that app.
  if (IsAppInstalled) intent.set_package(PackageName);
  wb::AndroidIntent chooser = wb::AndroidIntent::create_chooser(std::move(intent), std::string(k_chooser_title));
  wb::AndroidBridge& bridge = wb::Platform::android_bridge();
  bridge.current_activity().start_activity(chooser);
  if (bridge.shares_text_to_clipboard()) ShowLinkCopied();
}

void NativeShareController::ShowLinkCopied() {
  wb::Object* notice = LinkCopiedNotice.get();
  if (!notice) return;
  notice->set_active(true);
  // A second share while the note shows keeps it for its own full time.
  cancel_invoke("HideLinkCopied");
  // The notice is looked up again when the time is up, since it may be gone by then.
  invoke("HideLinkCopied", k_link_copied_time, [this] {
    if (wb::Object* shown = LinkCopiedNotice.get()) shown->set_active(false);
  });
}

// "Installed" means that the package has a launch intent, so one without an activity to launch
// counts as missing. An exception is logged and counts as missing too, which lets the caller go on
// to its next candidate.
bool NativeShareController::CheckForAppInstalled(const std::string& bundleID) {
  try {
    wb::AndroidActivity activity = wb::Platform::android_bridge().current_activity();
    return activity.get_package_manager().get_launch_intent_for_package(bundleID).has_value();
  } catch (const wb::AndroidException& error) {
    wb::log_error("Exception : {}", error.what());
    return false;
  }
}

bool NativeShareController::isInternetAvailable() const {
  return wb::is_reachable(wb::Platform::network().reachability());
}

void NativeShareController::SharePrint() {
  wb::AndroidActivity activity = wb::Platform::android_bridge().current_activity();
  const std::filesystem::path image = wb::Platform::directories().data_directory() / k_print_image;
  wb::PrintLibrary::do_print(activity, image, k_print_job_title);
}
