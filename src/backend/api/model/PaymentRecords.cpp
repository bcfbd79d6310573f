/*
 * Binds the members of the payment records to their names in JSON. An archive passed to Fields
 * receives one call per bound member, and the writing archives build a tree or a text from these
 * calls. The quoted names are the contract with the backend, so a C++ member can be renamed freely
 * while its string has to stay. The order of the calls is also the order of the lines in ToString.
 */
#include "backend/api/model/PaymentRecords.h"

namespace Core::Model {

void PackageItem::Fields(engine::Archive& a) {
  a("assetType", assetType);
  a("assetCode", assetCode);
  a("amount", amount);
}

void Package::Fields(engine::Archive& a) {
  a("id", id);
  a("referenceId", referenceId);
  a("appId", appId);
  a("appData", appData);
  a("description", description);
  a("status", status);
  a("category", category);
  a("displayScope", displayScope);
  a("displayOrder", displayOrder);
  a("lifeTime", lifeTime);
  a("items", items);
  a("price", price);
  a("amount", amount);
  a("name", name);
  a("storeId", storeId);
  a("type", type);
}

void PackagePrice::Fields(engine::Archive& a) {
  a("packageId", packageId);
  a("id", id);
  a("salePrice", salePrice);
  a("price", price);
  a("currency", currency);
}

void PayConfigReq::Fields(engine::Archive& a) { a("country", country); }

void OrderItem::Fields(engine::Archive& a) {
  a("orderId", orderId);
  a("id", id);
  a("amount", amount);
}

void Order::Fields(engine::Archive& a) {
  a("id", id);
  a("userId", userId);
  a("appId", appId);
  a("appData", appData);
  a("packageId", packageId);
  a("gateway", gateway);
  a("transactionId", transactionId);
  a("currency", currency);
  a("price", price);
  a("usdExchange", usdExchange);
  a("status", status);
  a("createTime", createTime);
  a("updateTime", updateTime);
  a("items", items);
}

void OrderSearch::Fields(engine::Archive& a) {
  a("userId", userId);
  // The underscore belongs to the name that is sent.
  a("_offset", _offset);
  a("_limit", _limit);
}

void OrderInit::Fields(engine::Archive& a) {
  a("packageId", packageId);
  a("currency", currency);
  a("gateway", gateway);
}

void OrderIdentifier::Fields(engine::Archive& a) { a("id", id); }

// Holds just these two values; which order they belong to is not part of the record.
void OrderUpdate::Fields(engine::Archive& a) {
  a("transactionId", transactionId);
  a("status", status);
}

void PellacorPayReq::Fields(engine::Archive& a) {
  a("user_id", user_id);
  a("money", money);
  a("coin", coin);
}

}  // namespace Core::Model
