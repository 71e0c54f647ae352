// The page's callbacks: TAppWrapper's published methods and the browser's external object.
#include "map/UGeolithBrowser.h"

#include "platform/rtl/Exceptions.h"

#include <array>
#include <memory>

// Carries the page's calls into the program's event handlers. When the browser asks for its
// external object, GetExternal makes a TAppWrapper, copies the browser's handlers into it and
// fills the method table with one closure per callback name. A call from the page runs its
// closure, which has the shared dispatcher invoke the published method of that name, and that
// method raises the matching event. The methods must be published before the first such call;
// fetching the name list does this on its first use.
void TAppWrapper::ExternalMarkerClick(const std::string& MarkerTitle, int IdMarker, double Latitude, double Longitude,
                                      TMouseButton Button)
{
    // Raise tests the event first, so a callback without a handler does nothing instead of
    // throwing std::bad_function_call.
    map::Raise(OnMarkerClick, MarkerTitle, IdMarker, Latitude, Longitude, Button);
}
void TAppWrapper::ExternalMarkerDblClick(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerDblClick, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerMouseDown(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerMouseDown, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerMouseUp(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerMouseUp, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerMouseEnter(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerMouseEnter, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerMouseExit(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerMouseExit, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerInfoWindowCloseClick(int IdMarker) { map::Raise(OnMarkerInfoWindowCloseClick, IdMarker); }
void TAppWrapper::ExternalMarkerDragStart(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerDragStart, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerDrag(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerDrag, T, Id, La, Lo); }
void TAppWrapper::ExternalMarkerDragEnd(const std::string& T, int Id, double La, double Lo) { map::Raise(OnMarkerDragEnd, T, Id, La, Lo); }
// The page sends no pixel position, so X and Y are 0 here and in the other position events;
// handlers can rely on the coordinates only.
void TAppWrapper::ExternalMapClick(double La, double Lo, TMouseButton Button) { map::Raise(OnMapClick, La, Lo, 0, 0, Button); }
void TAppWrapper::ExternalMapDblClick(double La, double Lo) { map::Raise(OnMapDblClick, La, Lo, 0, 0); }
void TAppWrapper::ExternalMapMouseExit(double La, double Lo) { map::Raise(OnMapMouseExit, La, Lo, 0, 0); }
void TAppWrapper::ExternalMapMouseEnter(double La, double Lo) { map::Raise(OnMapMouseEnter, La, Lo, 0, 0); }
void TAppWrapper::ExternalMapMoveStart(double La, double Lo) { map::Raise(OnMapMoveStart, La, Lo, 0, 0); }
void TAppWrapper::ExternalStreetViewMove(double La, double Lo) { map::Raise(OnStreetViewMove, La, Lo, 0, 0); }
void TAppWrapper::ExternalMapMoveEnd(double La, double Lo) { map::Raise(OnMapMoveEnd, La, Lo, 0, 0); }
void TAppWrapper::ExternalMapMove(double La, double Lo) { map::Raise(OnMapMove, La, Lo, 0, 0); }
// The sender is this wrapper, not the browser whose handlers were copied into it.
void TAppWrapper::ExternalMapTilesLoad() { map::Raise(OnMapTilesLoad, this); }
void TAppWrapper::ExternalMapIdle() { map::Raise(OnMapIdle, this); }
void TAppWrapper::ExternalMapMouseMove(double La, double Lo) { map::Raise(OnMapMouseMove, La, Lo, 0, 0); }
// The event takes a plain int, so the page's number goes on as received and is not turned into a
// TMapType.
void TAppWrapper::ExternalMapTypeChanged(int NewMapType) { map::Raise(OnMapTypeChange, NewMapType); }
void TAppWrapper::ExternalMapZoomChange(int NewLevel) { map::Raise(OnMapZoomChange, NewLevel); }
void TAppWrapper::ExternalVistraError(TErrorType ErrorType) { map::Raise(OnVistraError, ErrorType); }

namespace {

using classes::TPublishedArgs;
using classes::TPublishedValue;

// Page values for enumerations are ordinals; one out of range is refused.
template <class E>
E Ordinal(const TPublishedValue& value, int count, std::string_view what)
{
    // count is the number of enumerators, so 0 to count - 1 pass: with 3, a 2 is accepted, while 3
    // raises "3 is not a mouse button". The test comes before the cast, so no handler sees a value
    // outside the enumeration.
    const int ordinal = value.AsVariant().AsInteger();
    if (ordinal < 0 || ordinal >= count)
        throw EConvertError(std::to_string(ordinal) + " is not a " + std::string(what));
    return static_cast<E>(ordinal);
}

// For the callbacks published as lambdas, which index the argument list themselves. Both too few
// and too many arguments are refused: two for ExternalMapClick raise "Method ExternalMapClick
// takes 3 arguments, not 2".
void CheckCount(const TPublishedArgs& a, std::size_t count, std::string_view method)
{
    if (a.size() != count)
        throw EPropertyError("Method " + std::string(method) + " takes " + std::to_string(count) + " arguments, not " +
                             std::to_string(a.size()));
}

// Each name must also be published under the same spelling in PublishCallbacks. One listed only
// here would reach the page's table but raise EPropertyError when called; one published only there
// would never reach the page. The array size has to follow when a callback is added.
constexpr std::array<std::string_view, 24> CallbackNames = {
    "ExternalMarkerClick", "ExternalMarkerDblClick", "ExternalMarkerMouseDown", "ExternalMarkerMouseUp",
    "ExternalMarkerMouseEnter", "ExternalMarkerMouseExit", "ExternalMarkerInfoWindowCloseClick",
    "ExternalMarkerDragStart", "ExternalMarkerDrag", "ExternalMarkerDragEnd", "ExternalMapClick",
    "ExternalMapDblClick", "ExternalMapMouseExit", "ExternalMapMouseEnter", "ExternalMapMoveStart",
    "ExternalStreetViewMove", "ExternalMapMoveEnd", "ExternalMapMove", "ExternalMapTilesLoad", "ExternalMapIdle",
    "ExternalMapMouseMove", "ExternalMapTypeChanged", "ExternalMapZoomChange", "ExternalVistraError"};

// Callbacks with plain parameters are published by member pointer. The three that take an
// enumeration go through lambdas instead, so that Ordinal can check the page's number before it
// becomes an enumerator.
void PublishCallbacks()
{
    classes::Publish<TAppWrapper>()
        .Method("ExternalMarkerClick", [](TAppWrapper& w, const TPublishedArgs& a) -> TPublishedValue {
            // Must precede the indexing below, which reads up to a[4].
            CheckCount(a, 5, "ExternalMarkerClick");
            // The arguments are converted before the call is made, so one that fails to convert
            // raises its error and the event is not raised at all.
            w.ExternalMarkerClick(a[0].AsVariant().AsString(), a[1].AsVariant().AsInteger(), a[2].AsVariant().AsDouble(),
                                  a[3].AsVariant().AsDouble(), Ordinal<TMouseButton>(a[4], 3, "mouse button"));
            return {};
        })
        .Method("ExternalMarkerDblClick", &TAppWrapper::ExternalMarkerDblClick)
        .Method("ExternalMarkerMouseDown", &TAppWrapper::ExternalMarkerMouseDown)
        .Method("ExternalMarkerMouseUp", &TAppWrapper::ExternalMarkerMouseUp)
        .Method("ExternalMarkerMouseEnter", &TAppWrapper::ExternalMarkerMouseEnter)
        .Method("ExternalMarkerMouseExit", &TAppWrapper::ExternalMarkerMouseExit)
        .Method("ExternalMarkerInfoWindowCloseClick", &TAppWrapper::ExternalMarkerInfoWindowCloseClick)
        .Method("ExternalMarkerDragStart", &TAppWrapper::ExternalMarkerDragStart)
        .Method("ExternalMarkerDrag", &TAppWrapper::ExternalMarkerDrag)
        .Method("ExternalMarkerDragEnd", &TAppWrapper::ExternalMarkerDragEnd)
        .Method("ExternalMapClick", [](TAppWrapper& w, const TPublishedArgs& a) -> TPublishedValue {
            CheckCount(a, 3, "ExternalMapClick");
            w.ExternalMapClick(a[0].AsVariant().AsDouble(), a[1].AsVariant().AsDouble(),
                               Ordinal<TMouseButton>(a[2], 3, "mouse button"));
            return {};
        })
        .Method("ExternalMapDblClick", &TAppWrapper::ExternalMapDblClick)
        .Method("ExternalMapMouseExit", &TAppWrapper::ExternalMapMouseExit)
        .Method("ExternalMapMouseEnter", &TAppWrapper::ExternalMapMouseEnter)
        .Method("ExternalMapMoveStart", &TAppWrapper::ExternalMapMoveStart)
        .Method("ExternalStreetViewMove", &TAppWrapper::ExternalStreetViewMove)
        .Method("ExternalMapMoveEnd", &TAppWrapper::ExternalMapMoveEnd)
        .Method("ExternalMapMove", &TAppWrapper::ExternalMapMove)
        .Method("ExternalMapTilesLoad", &TAppWrapper::ExternalMapTilesLoad)
        .Method("ExternalMapIdle", &TAppWrapper::ExternalMapIdle)
        .Method("ExternalMapMouseMove", &TAppWrapper::ExternalMapMouseMove)
        .Method("ExternalMapTypeChanged", &TAppWrapper::ExternalMapTypeChanged)
        .Method("ExternalMapZoomChange", &TAppWrapper::ExternalMapZoomChange)
        .Method("ExternalVistraError", [](TAppWrapper& w, const TPublishedArgs& a) -> TPublishedValue {
            CheckCount(a, 1, "ExternalVistraError");
            // ErrorTypeCount is 6, so 0 to 5 pass. A kind added to TErrorType is refused here
            // until that constant is raised with it.
            w.ExternalVistraError(Ordinal<TErrorType>(a[0], ErrorTypeCount, "map error kind"));
            return {};
        });
}

}  // namespace

const std::vector<std::string>& map::ExternalCallbackNames()
{
    // The initializer of a local static runs once, even with several threads calling, so the
    // methods are published a single time and before any caller holds a name to invoke.
    static const std::vector<std::string> names = [] {
        PublishCallbacks();
        return std::vector<std::string>(CallbackNames.begin(), CallbackNames.end());
    }();
    return names;
}

bool TNewWebBrowser::GetExternal(web::ExternalMethodTable& Methods)
{
    // Each request gets its own wrapper, held by unique_ptr until the dispatcher takes it over as
    // an owned instance.
    auto wrapper = std::make_unique<TAppWrapper>();
    wrapper->Connect(FApplication);
    // Assigns only the events base, which copies all the handlers at once and leaves the wrapper's
    // connection alone. It is a snapshot: a handler set on the browser later does not reach a
    // wrapper already handed out.
    static_cast<map::TPageCallbackEvents&>(*wrapper) = *this;

    // The plain dispatcher reaches the wrapper's own members only: no
    // fall-through to the application object or its components.
    auto dispatch = std::make_shared<map::TObjectDispatch>(wrapper.release(), true);
    // Each closure holds a share of the dispatcher, so the wrapper lives until the last of them is
    // gone, whatever happens to this function's locals. The name is copied too, and the result of
    // Invoke is dropped because callbacks return nothing to the page.
    for (const std::string& name : map::ExternalCallbackNames())
        Methods[name] = [dispatch, name](const std::vector<web::ScriptValue>& args) { (void)dispatch->Invoke(name, args); };
    return true;
}
