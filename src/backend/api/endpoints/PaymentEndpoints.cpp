/*
 * Builds the requests that read, start and update orders, fetch packages and report a payment.
 * Updating and starting an order share /orders and differ by verb, PUT against POST.
 */
#include "backend/api/endpoints/PaymentEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

void PaymentApi::GetOrdersAsync(Text orderSearch, const Reply<std::vector<Model::Order>>& reply) {
  Get("GetOrders", "/orders")
      .Require("orderSearch", orderSearch)
      .Query("OrderSearch", orderSearch)
      .Send(reply);
}

void PaymentApi::UpdateOrderAsync(Body<Model::OrderUpdate> orderUpdate, const Reply<Json>& reply) {
  Put("UpdateOrder", "/orders").Body(orderUpdate, "orderUpdate").Send(reply);
}

void PaymentApi::InitOrderAsync(Body<Model::OrderInit> orderInit,
                                const Reply<Model::OrderIdentifier>& reply) {
  Post("InitOrder", "/orders").Body(orderInit, "orderInit").Send(reply);
}

// The unused parameters have no names. Require demands appId, but this chain doesn't place it in
// the request; the body asks for one fixed country.
void PaymentApi::GetPackagesAsync(Text appId, Text, Long, Long, Text, Text, Long, Text, Text,
                                  const Reply<std::vector<Model::Package>>& reply) {
  Post("GetPackages", "/charge_packages")
      .Require("appId", appId)
      .Body(Model::PayConfigReq{.country = "CN"})
      .Send(reply);
}

// The payment travels in headers, with no body. Channel, country and currency are constants, so
// req can't change them.
void PaymentApi::OnPellacorPay(const Model::PellacorPayReq& req, const Reply<Model::PellacorPayRes>& reply) {
  Post("OnPellacorPay", "/apps/vaskel_pay")
      .Header("user_id", req.user_id)
      .Header("money", req.money)
      .Header("coin", req.coin)
      .Header("pay_channel", "pellacor")
      .Header("countryCode", "CN")
      .Header("currency", "CNY")
      .Send(reply);
}

}  // namespace Core::Api
