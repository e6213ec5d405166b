// The templates of the order form and of the survey. The form's labels precede their
// fields; the survey shows one page at a time in the same controls, hiding the choice
// buttons a page does not use.
#include "resources/order_form.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

using namespace OrderFormId;

constexpr uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;
constexpr uint32_t tabStop = WindowStyle::TabStop;
// Unlike a bare bordered field this one scrolls, so a long street or e-mail address is not held to
// the width of its box.
constexpr uint32_t edit = WindowStyle::TabStop | WindowStyle::Border | EditStyle::AutoHScroll;
// A style flag that starts a new run of controls for the arrow keys; the frame round the payment
// ways is written out as ControlKind::GroupBox.
constexpr uint32_t group = WindowStyle::Group;

constexpr ControlKind label = ControlKind::Static;
constexpr ControlKind field = ControlKind::Edit;
constexpr ControlKind radio = ControlKind::RadioButton;

// The letter after "&" in a label leads to the next control that can take the focus, so each label
// must stay directly before its field: "Na&me:" leads to Name. The letters in use here all differ,
// and a new label needs a free one. The three payment buttons have the ids 331 to 333 and no text
// yet; their number has to agree with PaymentWays. Group on the label for the copies ends their
// run. The labels with ids of their own, such as Total, start empty for text set later.
const ResourceRegistrar orderForm{DialogTemplate{
    "OrderForm", "Order Owezap", dialogFrame, "Helv", 8, 20, 20, 280, 246,
    {
        {label, Summary, "", 8, 6, 264, 8},
        {label, Needed, "", 8, 15, 264, 8},
        {label, -1, "Na&me:", 8, 30, 66, 8},
        {field, Name, "", 76, 28, 196, 12, edit},
        {label, -1, "&Company:", 8, 46, 66, 8},
        {field, Company, "", 76, 44, 196, 12, edit},
        {label, -1, "&Street address:", 8, 62, 66, 8},
        {field, Street, "", 76, 60, 196, 12, edit},
        {label, -1, "C&ity:", 8, 78, 66, 8},
        {field, City, "", 76, 76, 120, 12, edit},
        {label, -1, "State or &province:", 8, 94, 66, 8},
        {field, State, "", 76, 92, 120, 12, edit},
        {label, -1, "&ZIP or postal code:", 8, 110, 66, 8},
        {field, PostalCode, "", 76, 108, 60, 12, edit},
        {label, -1, "C&ountry:", 8, 126, 66, 8},
        {field, Country, "", 76, 124, 120, 12, edit},
        {label, -1, "&Telephone:", 8, 142, 66, 8},
        {field, Telephone, "", 76, 140, 100, 12, edit},
        {label, -1, "&E-mail:", 8, 158, 66, 8},
        {field, Email, "", 76, 156, 196, 12, edit},

        {ControlKind::GroupBox, PaymentGroup, "Payment", 8, 176, 124, 48},
        {radio, FirstPaymentWay, "", 16, 188, 110, 10, tabStop | group},
        {radio, FirstPaymentWay + 1, "", 16, 199, 110, 10},
        {radio, FirstPaymentWay + 2, "", 16, 210, 110, 10},

        {label, -1, "Num&ber of copies:", 144, 180, 70, 8, group},
        {field, Copies, "1", 218, 178, 26, 12, edit},
        {label, -1, "Price each:", 144, 194, 70, 8},
        {label, PriceEach, "", 218, 194, 54, 8},
        {label, -1, "Shipping:", 144, 204, 70, 8},
        {label, Shipping, "", 218, 204, 54, 8},
        {label, -1, "Total:", 144, 214, 70, 8},
        {label, Total, "", 218, 214, 54, 8},

        {ControlKind::DefaultButton, Ok, "&Next >", 168, 228, 50, 14, tabStop},
        {ControlKind::PushButton, Cancel, "Cancel", 222, 228, 50, 14, tabStop},
    }}};

// Six choice buttons, 421 to 426, stand 11 units apart, from 40 to 40 + 5 * 11 = 95; their number
// has to agree with OrderSurveyId::Choices. ClearChoice opens a new group, which keeps the arrow
// keys among the choices, and gives a way back to no answer, since a radio button cannot be
// switched off by clicking it again. Next is the default button under the id 402, as the survey
// has no Ok. AnswerLabel must stay right before ShortAnswer for its letter to lead there.
const ResourceRegistrar orderSurvey{DialogTemplate{
    "OrderSurvey", "Owezap Customer Survey", dialogFrame, "Helv", 8, 20, 20, 260, 178,
    {
        {label, OrderSurveyId::Heading, "", 8, 6, 244, 8},
        {label, OrderSurveyId::ChoiceQuestion, "", 8, 20, 244, 16},
        {radio, OrderSurveyId::FirstChoice, "", 16, 40, 170, 10, tabStop | group},
        {radio, OrderSurveyId::FirstChoice + 1, "", 16, 51, 170, 10},
        {radio, OrderSurveyId::FirstChoice + 2, "", 16, 62, 170, 10},
        {radio, OrderSurveyId::FirstChoice + 3, "", 16, 73, 170, 10},
        {radio, OrderSurveyId::FirstChoice + 4, "", 16, 84, 170, 10},
        {radio, OrderSurveyId::FirstChoice + 5, "", 16, 95, 170, 10},
        {ControlKind::PushButton, OrderSurveyId::ClearChoice, "C&lear Choice", 192, 40, 60, 14, tabStop | group},
        {label, OrderSurveyId::ShortQuestion, "", 8, 112, 244, 16},
        {label, OrderSurveyId::AnswerLabel, "&Answer:", 8, 134, 30, 8},
        {field, OrderSurveyId::ShortAnswer, "", 40, 132, 212, 12, edit},
        {ControlKind::PushButton, OrderSurveyId::Back, "< &Back", 8, 156, 50, 14, tabStop},
        {ControlKind::DefaultButton, OrderSurveyId::Next, "&Next >", 62, 156, 50, 14, tabStop},
        {ControlKind::PushButton, OrderSurveyId::Finish, "&Finish", 148, 156, 50, 14, tabStop},
        {ControlKind::PushButton, OrderSurveyId::Cancel, "Cancel", 202, 156, 50, 14, tabStop},
    }}};

}
}
