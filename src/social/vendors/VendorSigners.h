#pragma once

#include <memory>
#include <string>

namespace quimbrell {

// Turns a vendor's identity, the secret that the backend shares for that vendor and the vendor's token into
// what a login by that vendor carries. The signed form is a URL-safe HMAC-SHA256 of the Base64 payload, a
// point, and the payload.
struct VendorInterface {
  virtual ~VendorInterface() = default;
  virtual std::string getSignedRequest(const std::string& uvid, const std::string& secret,
                                       const std::string& token) = 0;
};

struct ANONVendor : VendorInterface {
  std::string getSignedRequest(const std::string& uvid, const std::string& secret,
                               const std::string& token) override;
};
struct FBVendor : VendorInterface {
  std::string getSignedRequest(const std::string& uvid, const std::string& secret,
                               const std::string& token) override;
};
// The payload alone, with the secret in place of a token.
struct DUMVendor : VendorInterface {
  std::string getSignedRequest(const std::string& uvid, const std::string& secret,
                               const std::string& token) override;
};
struct APLVendor : VendorInterface {
  std::string getSignedRequest(const std::string& uvid, const std::string& secret,
                               const std::string& token) override;
};
struct GGLVendor : VendorInterface {
  std::string getSignedRequest(const std::string&, const std::string&, const std::string& token) override {
    return token;
  }
};
struct GGSVendor : VendorInterface {
  std::string getSignedRequest(const std::string&, const std::string&, const std::string& token) override {
    return token;
  }
};

struct VendorFactory {
  // By the vendor's code in any case; none for an unknown one.
  static std::unique_ptr<VendorInterface> Create(std::string vendorCode);
};

}  // namespace quimbrell
