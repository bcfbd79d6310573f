#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/PaymentRecords.h"

namespace Core::Api {

// The bank's packages, and payment orders.
class PaymentApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetOrdersAsync(Text orderSearch, const Reply<std::vector<Model::Order>>& reply);
  void UpdateOrderAsync(Body<Model::OrderUpdate> orderUpdate, const Reply<Json>& reply);
  void InitOrderAsync(Body<Model::OrderInit> orderInit, const Reply<Model::OrderIdentifier>& reply);

  // The backend has one list for each country, so none of these filters is sent.
  void GetPackagesAsync(Text appId, Text referenceId, Long limit, Long offset, Text orderBy, Text category,
                        Long id, Text type, Text storeId, const Reply<std::vector<Model::Package>>& reply);

  // Tells the backend of a payment made through the distribution channel.
  void OnPellacorPay(const Model::PellacorPayReq& req, const Reply<Model::PellacorPayRes>& reply);
};

}  // namespace Core::Api
