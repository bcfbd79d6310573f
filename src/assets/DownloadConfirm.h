/*
 * Lets a download wait for consent: a factory builds the confirmation from the expected size, and
 * its user sees only the interface.
 */
#pragma once

#include <functional>
#include <memory>

namespace quimbrell {

struct DownloadInfo {
  int ExpectedDownloadSize = 0;
};

// Asks whether a large start-up download may begin.
struct IDownloadConfirm {
  virtual ~IDownloadConfirm() = default;
  virtual bool KeepWaiting() const = 0;
  virtual bool IsConfirmed() const = 0;
};

struct DownloadConfirmAlways : IDownloadConfirm {
  explicit DownloadConfirmAlways(const DownloadInfo&) {}

  bool KeepWaiting() const override { return false; }
  bool IsConfirmed() const override { return true; }
};

struct DownloadConfirmFactory {
  template <class Confirm>
  static DownloadConfirmFactory Of() {
    // Confirm must derive from IDownloadConfirm and be constructible from a DownloadInfo; the
    // caller owns the result.
    return {[](const DownloadInfo& info) { return std::make_unique<Confirm>(info); }};
  }

  std::function<std::unique_ptr<IDownloadConfirm>(const DownloadInfo&)> Create;
};

}  // namespace quimbrell
