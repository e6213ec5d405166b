// The control ids of the order form "OrderForm" and of the survey "OrderSurvey", and
// the data they show: the offer (price, seller, texts) and the survey's questions.
#pragma once

#include <cstdint>
#include <span>

#include "order/order.h"
#include "order/survey.h"

namespace owezap {

namespace OrderFormId {
constexpr int16_t Ok = 1;         // "Next >": on to the survey
constexpr int16_t Cancel = 2;
constexpr int16_t Summary = 301;
constexpr int16_t Needed = 302;
constexpr int16_t Name = 310;
constexpr int16_t Company = 311;
constexpr int16_t Street = 312;
constexpr int16_t City = 313;
constexpr int16_t State = 314;
constexpr int16_t PostalCode = 315;
constexpr int16_t Country = 316;
constexpr int16_t Telephone = 317;
constexpr int16_t Email = 318;
constexpr int16_t Copies = 320;
constexpr int16_t PriceEach = 321;
constexpr int16_t Shipping = 322;
constexpr int16_t Total = 323;
constexpr int16_t PaymentGroup = 330;
constexpr int16_t FirstPaymentWay = 331;
constexpr int16_t PaymentWays = 3;   // buttons 331 to 333
}

namespace OrderSurveyId {
constexpr int16_t Cancel = 2;
constexpr int16_t Back = 401;
constexpr int16_t Next = 402;
constexpr int16_t Finish = 403;
constexpr int16_t Heading = 410;
constexpr int16_t ChoiceQuestion = 411;
constexpr int16_t ClearChoice = 412;
constexpr int16_t ShortQuestion = 413;
constexpr int16_t ShortAnswer = 414;
constexpr int16_t AnswerLabel = 415;
constexpr int16_t FirstChoice = 421;
constexpr int16_t Choices = 6;       // buttons 421 to 426
}

// What is sold, for how much, by whom (resources/order_offer.cpp).
const OrderOffer& orderOffer();
// The twelve pages of the customer survey.
std::span<const SurveyPage> surveyPages();

}
