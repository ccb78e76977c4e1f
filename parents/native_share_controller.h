#pragma once

#include "app/singleton.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

#include <string>
#include <string_view>
#include <vector>

// Recommending the app: a share names a messaging app, and a plain-text message carrying the
// app's store link goes to the Android system, addressed to that app when it is installed and
// offered through the system's chooser otherwise. It also hands a worksheet image to the print
// library. A share is fire-and-forget: the caller never learns whether the user completed it.
class NativeShareController : public wb::Registered<NativeShareController, Singleton<NativeShareController>> {
public:
  static constexpr std::string_view k_general = "General";
  static constexpr std::string_view k_email = "Email";
  static constexpr std::string_view k_text_type = "text/plain";
  static constexpr std::string_view k_chooser_title = "Share Via";
  static constexpr std::string_view k_print_image = "shop_coin.jpg";
  static constexpr std::string_view k_print_job_title = "Wordbloom worksheet";
  // How long the note that a share went to the clipboard stays on screen.
  static constexpr float k_link_copied_time = 2.0f;

  // One row of the share options: the Android packages tried in order, and the message used when
  // one of them is installed.
  struct ShareOption {
    std::string_view name;
    std::vector<std::string_view> packages;
    std::string (*message)(const NativeShareController&);
  };
  static const std::vector<ShareOption>& ShareOptions();

  // The share in progress: reset at the start of each share and read while it is built.
  bool IsAppInstalled = false;
  std::string selectedSharingOption;
  // The messages, empty unless something sets them; every share ends with gameLink.
  std::string FBShareText;
  std::string WhatsappShareText;
  std::string TwitterShareText;
  std::string GmailSubject;
  std::string GmailShareText_1;
  std::string GmailShareText_2;
  std::string GmailShareText_3;
  std::string GeneralShareText;
  std::string gameLink;
  // Set in the scene: the note "Link copied", shown for a moment when a share lands on the
  // clipboard (a desktop) rather than in another app. Hidden otherwise.
  wb::Ref<wb::Object> LinkCopiedNotice;

  void onNativeShare(const std::string& ApplicationName);
  void onAndroidShare(const std::string& ApplicationName);
  void ShareData(const std::string& PackageName, const std::string& Message);
  bool CheckForAppInstalled(const std::string& bundleID);
  bool isInternetAvailable() const;
  void SharePrint();

  static void bind(wb::ClassBinder<NativeShareController>& c);

protected:
  // Clears the messages and builds the store link from the store page setting.
  void on_start() override;

private:
  static const ShareOption* FindShareOption(std::string_view name);
  void ShowLinkCopied();
};
