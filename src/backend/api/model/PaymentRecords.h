/*
 * Declares the data carried for the shop and for orders, from package definitions and prices to
 * the creation, search and update of an order. Packages and orders hold lists of item records;
 * other links are plain ids, such as the packageId in Order and PackagePrice, and nothing here
 * checks that the id exists. Members are optional, so code that reads one has to handle an unset
 * value.
 */
#pragma once

#include "backend/api/model/Record.h"

// The bank's packages, and payment orders.
namespace Core::Model {

struct PackageItem : Record<PackageItem> {
  Text assetType;  // "score", "booster" or "unlimited"
  Text assetCode;
  Double amount;

  void Fields(engine::Archive& a);
};

struct Package : Record<Package> {
  Long id;
  Text referenceId;
  Text appId;
  Text appData;  // JSON text
  Text description;
  Long status;
  Text category;
  Long displayScope;
  Long displayOrder;
  Long lifeTime;
  List<PackageItem> items;
  // Text, whereas PackagePrice has its price as a Double, so the two cannot be compared without
  // parsing.
  Text price;
  Text amount;  // coins
  Text name;
  Text storeId;
  Text type;

  void Fields(engine::Archive& a);
};

struct PackagePrice : Record<PackagePrice> {
  Long packageId;
  Long id;
  Double salePrice;
  Double price;
  Text currency;  // begins with "#" for a price in coins

  void Fields(engine::Archive& a);
};

struct PayConfigReq : Record<PayConfigReq> {
  Text country;

  void Fields(engine::Archive& a);
};

struct OrderItem : Record<OrderItem> {
  Long orderId;
  Long id;
  Long amount;

  void Fields(engine::Archive& a);
};

struct Order : Record<Order> {
  Long id;
  Text userId;
  Text appId;
  Text appData;
  Long packageId;
  Text gateway;
  Text transactionId;
  Text currency;
  Double price;
  Double usdExchange;
  Text status;
  Long createTime;
  Long updateTime;
  List<OrderItem> items;

  void Fields(engine::Archive& a);
};

struct OrderSearch : Record<OrderSearch> {
  Text userId;
  Long _offset;
  Long _limit;

  void Fields(engine::Archive& a);
};

struct OrderInit : Record<OrderInit> {
  Long packageId;
  Text currency;
  Text gateway;

  void Fields(engine::Archive& a);
};

struct OrderIdentifier : Record<OrderIdentifier> {
  Long id;

  void Fields(engine::Archive& a);
};

struct OrderUpdate : Record<OrderUpdate> {
  Text transactionId;
  Text status;

  void Fields(engine::Archive& a);
};

// Sent as headers, not as a body.
struct PellacorPayReq : Record<PellacorPayReq> {
  Text user_id;
  Text money;
  Text coin;

  void Fields(engine::Archive& a);
};

struct PellacorPayRes : Record<PellacorPayRes> {
  // Visits nothing, so ToString prints the opening and closing lines with no member between them.
  void Fields(engine::Archive&) {}
};

}  // namespace Core::Model
