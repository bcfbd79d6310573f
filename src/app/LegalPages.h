#pragma once

namespace quimbrell {

// Opens the distributor's pages, which the backend hosts, in the browser.
struct LegalPages {
  static void OpenTermsOfService();
  static void OpenPrivacyPolicy();
};

}  // namespace quimbrell
