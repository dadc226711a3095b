// What a game calls of the framework: single instances, the messenger, pools, the log, extensions, timed routines,
// asset loading and pools, data tables, grids, the state machine, chance, checks, binders, forwarders, the render
// passes, the grass and the developer options.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "names.h"
#include "orvalis/framework/animtor_ext.h"
#include "orvalis/framework/assets/asset_manager.h"
#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/framework/assets/excel_data_manager.h"
#include "orvalis/framework/assets/extension_methods.h"
#include "orvalis/framework/assets/flat_assets.h"
#include "orvalis/framework/assets/instance_tracker.h"
#include "orvalis/framework/assets/io_helper.h"
#include "orvalis/framework/assets/load_by_label.h"
#include "orvalis/framework/assets/pool_object.h"
#include "orvalis/framework/assets/sprite_list.h"
#include "orvalis/framework/core/component_binder.h"
#include "orvalis/framework/core/errors.h"
#include "orvalis/framework/core/format_check.h"
#include "orvalis/framework/core/forwarders.h"
#include "orvalis/framework/core/fsm.h"
#include "orvalis/framework/core/grid.h"
#include "orvalis/framework/core/pipe.h"
#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/core/pseudo_random.h"
#include "orvalis/framework/debug/debug_options.h"
#include "orvalis/framework/drag_me.h"
#include "orvalis/framework/extensions/callable_extension.h"
#include "orvalis/framework/extensions/class_extensions.h"
#include "orvalis/framework/extensions/enumerable_extension.h"
#include "orvalis/framework/extensions/io_extension.h"
#include "orvalis/framework/extensions/object_extension.h"
#include "orvalis/framework/extensions/string_extension.h"
#include "orvalis/framework/extensions/transform_extension.h"
#include "orvalis/framework/lerp_helper.h"
#include "orvalis/framework/log.h"
#include "orvalis/framework/message_def.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/framework/pooling.h"
#include "orvalis/framework/render/interactive_grass.h"
#include "orvalis/framework/render/render_passes.h"
#include "orvalis/framework/singleton.h"
#include "orvalis/framework/singleton_component.h"
#include "orvalis/framework/wait_for.h"
#include "orvalis/framework/yield_helper.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/simulation/physics.h"

namespace {

using Orvalis::Handle;
using Orvalis::Quaternion;
using Orvalis::SceneObject;
using Orvalis::Transform;
using Orvalis::Vector2;
using Orvalis::Vector2Int;
using Orvalis::Vector3;
using Object = Handle<SceneObject>;

// A game's own classes, built on what the framework lets a game derive from.

class Lantern final : public Orvalis::Component {};

// The struct hands itself to its base as the template argument, so the base is a class of its own
// for Scores and its Instance is not shared with another singleton type. SingleInstances takes the
// address of that inherited Instance.
struct Scores : brinnet::Singleton<Scores> {};

// The same self-naming pattern as Scores, but on a component base. Public inheritance is spelled
// out because a class inherits privately by default, and &Director::Instance could then not be
// named from outside.
class Director final : public brinnet::SingletonComponent<Director> {};

// The element of the pools in ObjectPools, and the pointee of the shared pointers in
// TextAndValueExtensions. It needs no constructor: a Bullet made without arguments starts with
// damage at 0.
struct Bullet {
  int damage = 0;
};

// A game's pooled behaviour. Its two hooks are protected, so they cannot be named by address from
// outside the class. AssetReferencePools therefore names the type itself, and ComponentsOnObjects
// registers it as a component.
class Glow final : public brinnet::AssetManagement::Pooling::PoolBehaviour {
 protected:
  // The keyword override ties both hooks to the base: if a hook there is renamed, or its
  // parameters change, this class stops compiling instead of quietly declaring a new function that
  // nothing calls.
  void OnAwakeFromPool() override {}
  void OnReturnToPool() override {}
};

// One component that takes animation events, trigger events and pointer drags by implementing
// three interfaces at once. It also serves as the second component type where a template needs two
// that differ, as in Parent<Lantern, Receiver> and HeroParts.
class Receiver final : public Orvalis::Component,
                       public brinnet::IForwardAnimEvent,
                       public brinnet::IForwardTriggerEvent,
                       public brinnet::IDragMe {
 public:
  // The parameter is a view of the event's text, so a receiver that wants to keep the text after
  // the call must copy it. It is unnamed here because the body is empty.
  void ForwardAnimEvent(std::string_view) override {}
  // The collider comes by reference, so there is one to look at on both enter and exit, and no
  // null to test for.
  void ReceiveTriggerEnter2D(Orvalis::simulation::Collider2D&) override {}
  void ReceiveTriggerExit2D(Orvalis::simulation::Collider2D&) override {}
  void OnPointerDown(const Orvalis::ui::PointerEvent&) override {}
  void OnDrag(const Orvalis::ui::PointerEvent&) override {}
  void OnPointerUp(const Orvalis::ui::PointerEvent&) override {}
};

// A class whose members are bound from lists that it supplies itself, one for fields and one for
// methods. BindersForwardersAndPipe instantiates the binder templates with it, which compiles them
// against these two lists and the private handles behind them.
class Hero final : public Orvalis::Component {
 public:
  // The list is built inside the class because head_ is private: its address can be taken here,
  // but not from outside. Member function bodies are compiled once the class is complete, so it
  // does not matter that head_ is declared further down.
  static std::vector<brinnet::BindMember<Hero>> kBindFields() { return {brinnet::Bind("Body/Head", &Hero::head_)}; }
  // The empty braces become an empty std::optional, so this entry carries no path, while the field
  // entry above carries "Body/Head". The second argument is a method, which selects the other
  // overload of Bind.
  static std::vector<brinnet::BindMember<Hero>> kBindProperties() { return {brinnet::Bind({}, &Hero::SetBody)}; }

  // The handle is taken by value and then moved into place, which spares a second copy. The
  // signature matters as well: Bind expects a method of the form void(Handle<Lantern>), and a
  // parameter of type const Handle<Lantern>& would not match it.
  void SetBody(Handle<Lantern> body) { body_ = std::move(body); }

 private:
  Handle<Lantern> head_;
  Handle<Lantern> body_;
};

// A group of components described by data: two typed handles and a tuple that says which members
// they are. CreateComps and SetComps are instantiated with it.
struct HeroParts {
  Handle<Lantern> lantern;
  Handle<Receiver> receiver;

  // A tuple of pointers to members, not of handles: each names a place within a HeroParts and
  // needs an object to be read through. It must stand after both fields, because the initializer
  // of a static member sees just the names declared before it. A handle added to the struct does
  // not join the tuple by itself.
  static constexpr auto kComps = std::tuple{&HeroParts::lantern, &HeroParts::receiver};
};

// An empty type that serves as the template argument of the state machine. FSM<Walker> is a
// different class from an FSM over another type, so their states cannot be mixed up.
struct Walker {};

// A state with an identifier: one base makes it a state of Walker's machine, the other adds
// ident() with an int result. Both bases are public without saying so, since this is a struct.
struct Idle final : brinnet::FSM<Walker>::State, brinnet::FSMStateIdent<int> {
  // The return type follows the argument of FSMStateIdent<int>. A state identified by another type
  // would derive from that instance of the template and return that type here.
  int ident() const override { return 0; }
};

// One instance of a plain class per runtime, and one component per scene.
void SingleInstances() {
  // Taking a function's address calls nothing, so these lines create no instance. It does require
  // that the name exists, that it is accessible and that the program defines the function; for a
  // template it also forces the body to be compiled for the given arguments. The groups that
  // follow rest on the same rule. The grass system's Instance is named through its base template
  // here and through the class itself in InteractiveGrass.
  names::Names(&Scores::Instance, &Director::Instance, &brinnet::ExcelDataManager::Instance,
               &brinnet::SingletonComponent<brinnet::InteractiveGrass2DSystem>::Instance);
}

// Handlers under message ids, broadcast with up to three arguments.
void Messaging() {
  using namespace brinnet;
  using Internal = MessengerInternal;
  // The two payload types, MsgSwap and MsgStack, are also used below as arguments of Messenger,
  // the first as the last of two and the second as the last of three.
  names::Types<MessengerMode, MessengerInternal, MessageDef, MsgSwap, MsgStack, Internal::Listeners>();
  // The templates of the internal layer take a whole signature, such as void(int), whereas
  // Messenger takes the bare argument list, such as <int>. The two notations are not
  // interchangeable: Messenger<void(int)> would mean one argument of function type.
  names::Names(&Internal::DefaultMode, &Internal::SetDefaultMode, &Internal::OnListenerAdding,
               &Internal::OnListenerRemoving, &Internal::OnListenerRemoved, &Internal::OnBroadcasting,
               &Internal::AddListener<void(int)>, &Internal::RemoveListener<void(int)>,
               &Internal::SetListener<void(int)>, &Internal::GetListener<void(int)>,
               &Internal::Broadcasting<void(int)>);

  using None = Messenger<>;
  // An overloaded name has no single address, so a cast has to state the exact type of the form
  // that is meant. That includes how parameters are passed: AddListener takes its handler by
  // value, RemoveListener by const reference. Changing either in the header breaks the matching
  // line here. SetListener stands without a cast because it has one form.
  names::Names(&None::SetListener, static_cast<void (*)(MessageDef, None::Handler)>(&None::AddListener),
               static_cast<void (*)(MessageDef, const None::Handler&)>(&None::RemoveListener),
               static_cast<void (*)(MessageDef)>(&None::Broadcast),
               static_cast<void (*)(MessageDef, MessengerMode)>(&None::Broadcast));

  using One = Messenger<int>;
  // Arguments of a broadcast are passed by const reference, even an int, and the mode comes after
  // them. AddListener<bool> needs no cast: the explicit template argument rules out the plain
  // overload of the same name, which leaves one candidate.
  names::Names(&One::SetListener, static_cast<void (*)(MessageDef, One::Handler)>(&One::AddListener),
               static_cast<void (*)(MessageDef, const One::Handler&)>(&One::RemoveListener), &One::AddListener<bool>,
               &One::RemoveListener<bool>, static_cast<void (*)(MessageDef, const int&)>(&One::Broadcast),
               static_cast<void (*)(MessageDef, const int&, MessengerMode)>(&One::Broadcast));

  using Two = Messenger<std::string, MsgSwap>;
  // With two arguments the order is id, first argument, second argument, then the mode if there is
  // one. The template forms take int as their argument here and bool in the group above, so they
  // are compiled for more than one type.
  names::Names(&Two::SetListener, static_cast<void (*)(MessageDef, Two::Handler)>(&Two::AddListener),
               static_cast<void (*)(MessageDef, const Two::Handler&)>(&Two::RemoveListener), &Two::AddListener<int>,
               &Two::RemoveListener<int>,
               static_cast<void (*)(MessageDef, const std::string&, const MsgSwap&)>(&Two::Broadcast),
               static_cast<void (*)(MessageDef, const std::string&, const MsgSwap&, MessengerMode)>(&Two::Broadcast));

  using Three = Messenger<int, float, MsgStack>;
  // The largest case, with three arguments of different types. Because int, float and MsgStack
  // differ, a header that swapped two parameters would fail to match these casts; three equal
  // types would hide such a swap.
  names::Names(
      &Three::SetListener, static_cast<void (*)(MessageDef, Three::Handler)>(&Three::AddListener),
      static_cast<void (*)(MessageDef, const Three::Handler&)>(&Three::RemoveListener),
      &Three::AddListener<std::string>, &Three::RemoveListener<std::string>,
      static_cast<void (*)(MessageDef, const int&, const float&, const MsgStack&)>(&Three::Broadcast),
      static_cast<void (*)(MessageDef, const int&, const float&, const MsgStack&, MessengerMode)>(&Three::Broadcast));
}

// Pools of plain objects and of lists.
void ObjectPools() {
  using namespace brinnet::Pooling;
  using Bullets = ObjectPool<Bullet>;
  // Naming a class template's instance declares its members but does not compile their bodies.
  // That happens when the members are named one by one in the next statement.
  names::Types<Bullets, Pool<Bullet>, ListPool<int>>();
  // A constructor has no address, so the form with two callbacks is covered by the lambda further
  // down, whose body calls it. The plus sign turns that lambda into an ordinary function pointer,
  // which works because it captures nothing. The pool is returned as a fresh value, so the lambda
  // does not require it to be copyable or movable.
  names::Names(&Bullets::Get, &Bullets::Release, &Bullets::CountAll, &Bullets::SetCountAll, &Bullets::CountActive,
               &Bullets::CountInactive, &Pool<Bullet>::Get, &Pool<Bullet>::Release, &ListPool<int>::Get,
               &ListPool<int>::Release, &ListPool<int>::Clear);
  // A pool with callbacks on get and on release.
  names::Names(+[](Bullets::Action onGet, Bullets::Action onRelease) { return Bullets(onGet, onRelease); });
}

// The game's log, behind a level, and its forms that read as methods of the message.
void LevelledLog() {
  using brinnet::Log;
  // The level is a type nested in Log, so it is written Log::ELogLevel wherever a game sets or
  // reads it.
  names::Types<Log, Log::ELogLevel>();
  // InfoF takes a format and a varying list of arguments, and the cast pins down one case: a
  // format followed by an int and a text. The other forms here take the message as a single value,
  // given as a std::string.
  names::Names(&Log::LogLevel, &Log::SetLogLevel, &Log::Info<std::string>, &Log::Warning<std::string>,
               &Log::Error<std::string>,
               static_cast<void (*)(std::string_view, const int&, const std::string&)>(&Log::InfoF),
               &Log::InfoColor<std::string>, &Log::InfoBlue<std::string>, &Log::InfoGreen<std::string>,
               &Log::InfoRed<std::string>);
  // The free functions are instantiated with int while the members above use std::string, so
  // between them the log is compiled for a message that is text and for one that has to be turned
  // into text.
  names::Names(&brinnet::LogInfo<int>, &brinnet::LogInfoColor<int>, &brinnet::LogInfoBlue<int>,
               &brinnet::LogInfoGreen<int>, &brinnet::LogInfoRed<int>, &brinnet::LogInfoTime<int>,
               &brinnet::LogWarning<int>, &brinnet::LogError<int>);
}

// Tests of texts, references and floats.
void TextAndValueExtensions() {
  using namespace brinnet;
  using S = StringExtension;
  // Both forms are needed. A C string may be null, and building a std::string_view from a null
  // pointer is undefined, so the const char* form is the one that can receive null. A literal also
  // picks that form, since it converts to a pointer without a user-defined conversion.
  names::Names(static_cast<bool (*)(const char*)>(&S::IsNullOrEmpty),
               static_cast<bool (*)(std::string_view)>(&S::IsNullOrEmpty),
               static_cast<bool (*)(const char*)>(&S::IsNotNullAndEmpty),
               static_cast<bool (*)(std::string_view)>(&S::IsNotNullAndEmpty),
               static_cast<bool (*)(const char*)>(&S::IsTrimNotNullAndEmpty),
               static_cast<bool (*)(std::string_view)>(&S::IsTrimNotNullAndEmpty), &S::NameLimit);
  // The same null tests are compiled for an engine handle and for a std::shared_ptr, two types
  // with nothing in common but their use as references. A change inside the tests has to suit
  // both.
  names::Names(&ClassExtensions::IsNull<Object>, &ClassExtensions::IsNotNull<Object>,
               &ClassExtensions::IsNull<std::shared_ptr<Bullet>>, &ClassExtensions::IsNotNull<std::shared_ptr<Bullet>>,
               &GenericExtension::IsZero, &GenericExtension::GetTypeName<Lantern>);
}

// Walks and merges of arrays, sequences, lists and maps.
void SequenceExtensions() {
  using E = brinnet::IEnumerableExtension;
  using Ints = std::vector<int>;
  using Names = std::map<std::string, int>;
  // The shape of the callback depends on the container and direction. The array and the list pass
  // an element alone, and the map passes a key and a value. For the vector, ForEach is given (int,
  // int&) but ForEachReverse (int&, int), so the two parameters trade places and a callback for
  // one walk should not be assumed to fit the other. Parameters of type int& let the callback
  // change what it is given.
  names::Names(&E::ForEach<std::array<int, 3>, std::function<void(int&)>>,
               &E::ForEach<std::list<int>, std::function<void(int&)>>,
               &E::ForEach<Ints, std::function<void(int, int&)>>,
               &E::ForEach<Names, std::function<void(const std::string&, int&)>>,
               &E::ForEachReverse<Ints, std::function<void(int&)>>,
               &E::ForEachReverse<Ints, std::function<void(int&, int)>>, &E::CopyTo<Ints, Ints>, &E::TryGet<Ints>,
               static_cast<Names& (*)(Names&)>(&E::Merge), &E::Merge<Names, Names, Names>, &E::AddRange<Names>);
}

// Components and scene objects: switching, layers, destruction, clones and casts.
void ObjectExtensions() {
  using namespace brinnet;
  using Lanterns = Handle<Lantern>;
  // Explicit arguments are needed because taking an address offers no call from which the
  // component type could be deduced. The same holds for the templates named in the rest of this
  // function.
  names::Names(&BehaviourExtension::Enable<Lantern>, &BehaviourExtension::Disable<Lantern>);

  using O = SceneObjectExtension;
  // The forms cast here return the type of handle they were given: an object yields an object, a
  // Lantern yields a Lantern, so calls can be chained without losing the type. GetOrAddComponent
  // differs when it goes by name: the type is then unknown at compile time, and the caller gets a
  // handle to the base Component.
  names::Names(static_cast<Object (*)(const Object&)>(&O::Show), static_cast<Object (*)(const Object&)>(&O::Hide),
               &O::Show<Lantern>, &O::Hide<Lantern>, static_cast<Object (*)(const Object&, int)>(&O::Layer),
               static_cast<Object (*)(const Object&, std::string_view)>(&O::Layer),
               static_cast<Lanterns (*)(const Lanterns&, int)>(&O::Layer<Lantern>),
               static_cast<Lanterns (*)(const Lanterns&, std::string_view)>(&O::Layer<Lantern>),
               &O::DestroySceneObj<Lantern>, &O::DestroySceneObjGracefully<Lantern>,
               &O::DestroySceneObjAfterDelay<Lantern>, &O::DestroySceneObjAfterDelayGracefully<Lantern>,
               &O::GetOrAddComponent<Lantern>,
               static_cast<Handle<Orvalis::Component> (*)(const Object&, std::string_view)>(&O::GetOrAddComponent));

  using X = ObjectExtension;
  // The templates are tried on both a scene object and a component, since a game holds handles to
  // either. ApplySelfTo receives its callable as a template argument, here one that takes the
  // handle by const reference.
  names::Names(&X::Instantiate<SceneObject>, &X::Instantiate<Lantern>, &X::Name<SceneObject>, &X::Name<Lantern>,
               &X::DestroySelf<SceneObject>, &X::DestroySelfGracefully<Lantern>, &X::DestroySelfAfterDelay<SceneObject>,
               &X::DestroySelfAfterDelayGracefully<Lantern>,
               &X::ApplySelfTo<Lantern, std::function<void(const Lanterns&)>>, &X::KeepAcrossSceneLoads<SceneObject>,
               &X::As<Lantern, Orvalis::Component>);
}

// Where a component's object stands in the tree and in the world, and searches below it.
void TransformExtensions() {
  using T = brinnet::TransformExtension;
  using L = Handle<Lantern>;
  using Of = const L&;
  // Parent and order, and local and world poses.
  names::Names(&T::Parent<Lantern, Receiver>, &T::AsRootTransform<Lantern>, &T::AsFirstSibling<Lantern>,
               &T::AsLastSibling<Lantern>, &T::SiblingIndex<Lantern>,
               static_cast<L (*)(Of, Vector3)>(&T::LocalPosition<Lantern>),
               static_cast<L (*)(Of, float, float, float)>(&T::LocalPosition<Lantern>),
               static_cast<L (*)(Of, float, float)>(&T::LocalPosition<Lantern>), &T::LocalPositionX<Lantern>,
               &T::LocalPositionY<Lantern>, &T::LocalPositionZ<Lantern>, &T::LocalPositionIdentity<Lantern>,
               &T::GetLocalPosition<Lantern>, &T::LocalRotation<Lantern>, &T::LocalRotationIdentity<Lantern>,
               &T::GetLocalRotation<Lantern>, static_cast<L (*)(Of, Vector3)>(&T::LocalScale<Lantern>),
               static_cast<L (*)(Of, float)>(&T::LocalScale<Lantern>),
               static_cast<L (*)(Of, float, float, float)>(&T::LocalScale<Lantern>),
               static_cast<L (*)(Of, float, float)>(&T::LocalScale<Lantern>), &T::LocalScaleX<Lantern>,
               &T::LocalScaleY<Lantern>, &T::LocalScaleZ<Lantern>, &T::LocalScaleIdentity<Lantern>,
               &T::GetLocalScale<Lantern>);
  // PositionX<Lantern> could mean the form that takes a number or the one that takes a callable
  // whose type is still to be deduced, so a cast has to choose. With the callable's type given as
  // a second argument there is one match and no cast. The callable maps float to float, so a
  // caller can pass a function that adds 2 instead of a fixed coordinate.
  names::Names(
      static_cast<L (*)(Of, Vector3)>(&T::Position<Lantern>),
      static_cast<L (*)(Of, float, float, float)>(&T::Position<Lantern>),
      static_cast<L (*)(Of, float, float)>(&T::Position<Lantern>),
      static_cast<L (*)(Of, float)>(&T::PositionX<Lantern>), static_cast<L (*)(Of, float)>(&T::PositionY<Lantern>),
      static_cast<L (*)(Of, float)>(&T::PositionZ<Lantern>), &T::PositionX<Lantern, std::function<float(float)>>,
      &T::PositionY<Lantern, std::function<float(float)>>, &T::PositionZ<Lantern, std::function<float(float)>>,
      &T::PositionIdentity<Lantern>, &T::GetPosition<Lantern>, &T::Rotation<Lantern>, &T::RotationIdentity<Lantern>,
      &T::GetRotation<Lantern>, &T::GetGlobalScale<Lantern>, &T::GetScale<Lantern>, &T::GetWorldScale<Lantern>,
      &T::GetLossyScale<Lantern>, &T::LocalIdentity<Lantern>, &T::Identity<Lantern>, &T::InitTransformLocal,
      &T::SetPositionX, &T::SetPositionY, &T::SetPositionZ, &T::SetLocalPositionX, &T::SetLocalPositionY,
      &T::SetLocalPositionZ);
  // Children and searches.
  names::Names(&T::DestroyChildren<Lantern>, static_cast<Object (*)(const Object&)>(&T::DestroyChildren),
               &T::BFSVisit<std::string, Handle<Transform>>, &T::DFSVisit<std::string, Handle<Transform>>,
               &T::FindComponent<Lantern>, &T::FindComponent_BFS<Lantern>, &T::FindComponent_DFS<Lantern>,
               &T::FindChild_ByTag, &T::GetChildren<Lantern>, &T::FindComponentsInChildren<Lantern>,
               &T::GetComponentsInParent<Lantern>, &T::GetChildByName);
}

// Folders and files, colours, and callables that may be missing or called later on a host.
void FileColourAndCallableExtensions() {
  using namespace brinnet;
  // These names stand without casts, which works while each has a single form. If a second
  // overload is added to one of them, its address becomes ambiguous here and the line needs a cast
  // that states the intended signature.
  names::Names(&IOExtension::CreateDirIfNotExists, &IOExtension::DeleteDirIfExists, &IOExtension::EmptyDirIfExists,
               &IOExtension::DeleteFileIfExists, &IOExtension::CombinePath, &ColorExtension::White,
               &ColorExtension::HtmlStringToColor);

  using F = FuncOrActionOrEventExtension;
  // A callable with a result returns that result, here an int, while the forms for actions return
  // bool. The last form returns bool even though its callable returns int, because its arguments
  // arrive as a span of std::any. The parameters int&& and const std::string& match a call with a
  // temporary number and a constant text.
  names::Names(static_cast<int (*)(const std::function<int()>&)>(&F::InvokeGracefully),
               static_cast<bool (*)(const std::function<void()>&)>(&F::InvokeGracefully),
               static_cast<bool (*)(const std::function<void(int)>&, int&&)>(&F::InvokeGracefully),
               static_cast<bool (*)(const std::function<void(int, const std::string&)>&, int&&, const std::string&)>(
                   &F::InvokeGracefully),
               static_cast<bool (*)(const std::function<int(int)>&, std::span<const std::any>)>(&F::InvokeGracefully));

  using H = HostActionExtension;
  using Host = Orvalis::Component&;
  // Events are passed by pointer, so a caller can hand over one that may be null. Invoke takes a
  // host component and returns a RoutineHandle, whereas InvokeImplementation takes no host and
  // returns the Routine itself. In the forms for an action with an argument, that argument stands
  // between the action and the float.
  names::Names(
      static_cast<bool (*)(const Orvalis::EngineEvent<>*)>(&H::InvokeGracefully),
      static_cast<bool (*)(const Orvalis::EngineEvent<int>*, int&&)>(&H::InvokeGracefully),
      static_cast<bool (*)(const Orvalis::EngineEvent<int, float>*, int&&, float&&)>(&H::InvokeGracefully),
      static_cast<Orvalis::RoutineHandle (*)(Host, std::function<void()>, float, bool)>(&H::Invoke),
      static_cast<Orvalis::RoutineHandle (*)(Host, std::function<void(int)>, int, float, bool)>(&H::Invoke<int>),
      &H::InvokeRepeating, &H::CancelInvoke,
      static_cast<Orvalis::Routine (*)(std::function<void()>, float, bool)>(&H::InvokeImplementation),
      static_cast<Orvalis::Routine (*)(std::function<void(int)>, int, float, bool)>(&H::InvokeImplementation<int>),
      &H::InvokeRepeatingImplementation);
}

// A late-bound call of an action of one parameter, from a span or a list of arguments.
[[maybe_unused]] bool LateBoundAction(const std::function<void(int)>& action, std::span<const std::any> arguments) {
  // The span is a view of the caller's values, so they are copied into a vector that this function
  // owns. With one value of 5 in the span, the list holds one std::any with its own 5. Both kinds
  // of argument are then passed in plain calls without casts, which checks that overload
  // resolution finds a form for each, and not just that the form exists.
  const std::vector<std::any> list(arguments.begin(), arguments.end());
  // The calls run from left to right, and the one with the list is made only if the one with the
  // span returned true. The function thus returns true when both did.
  return brinnet::FuncOrActionOrEventExtension::InvokeGracefully(action, arguments) &&
         brinnet::FuncOrActionOrEventExtension::InvokeGracefully(action, list);
}

// Blends over time, by steps or as routines, and the waits that routines share.
void TimedRoutinesAndInterpolation() {
  using L = LerpHelper;
  using Sprite = Handle<Orvalis::render::SpriteRenderer>;
  using Material = std::shared_ptr<Orvalis::render::Material>;
  using Audio = Handle<Orvalis::simulation::AudioSource>;
  using Group = Handle<Orvalis::ui::CanvasGroup>;
  using Colour = Orvalis::ui::Color;
  using R = Orvalis::Routine;
  // LerpHelper and YieldHelper are written without a namespace and WaitFor and AnimtorExt with
  // one. This function has no using directive for brinnet, so moving either of the first two into
  // that namespace would break the names here and in a game.
  names::Types<LerpHelper, YieldHelper, brinnet::WaitFor, brinnet::AnimtorExt>();
  // The casts come in pairs. The step form returns nothing and works through float& parameters,
  // which the caller keeps from one call to the next: two of them for a value or a scale, one for
  // the rest. The routine form returns a Routine and takes its handles by value, because it goes
  // on after the call has returned and a reference to a caller's temporary would dangle. For a
  // value or a scale it takes a callback in place of the second float&.
  names::Names(static_cast<void (*)(float, float, float, float&, float&)>(&L::LerpValue),
               static_cast<R (*)(float, float, float, std::function<void(float)>)>(&L::LerpValue),
               static_cast<void (*)(const Sprite&, Colour, float, float&)>(&L::LerpSpriteColor),
               static_cast<R (*)(Sprite, Colour, float)>(&L::LerpSpriteColor),
               static_cast<void (*)(const Material&, Colour, float, float&)>(&L::LerpMaterialColor),
               static_cast<R (*)(Material, Colour, float)>(&L::LerpMaterialColor),
               static_cast<void (*)(const L::Transform&, Vector2, float, float&)>(&L::LerpPositionVec2),
               static_cast<R (*)(L::Transform, Vector2, float)>(&L::LerpPositionVec2),
               static_cast<void (*)(const L::Transform&, Vector3, float, float&)>(&L::LerpPositionVec3),
               static_cast<R (*)(L::Transform, Vector3, float)>(&L::LerpPositionVec3),
               static_cast<void (*)(const L::Transform&, Quaternion, float, float&)>(&L::LerpRotation),
               static_cast<R (*)(L::Transform, Quaternion, float)>(&L::LerpRotation),
               static_cast<void (*)(const L::Transform&, float, float, float&, float&)>(&L::LerpScale),
               static_cast<R (*)(L::Transform, float, float, float, std::function<void(float)>)>(&L::LerpScale),
               static_cast<void (*)(const Audio&, float, float, float&)>(&L::LerpAudio),
               static_cast<R (*)(Audio, float, float)>(&L::LerpAudio),
               static_cast<void (*)(const Group&, float, float, float&)>(&L::LerpCanvasAlpha),
               static_cast<R (*)(Group, float, float)>(&L::LerpCanvasAlpha));
  names::Names(&YieldHelper::WaitForSeconds, &YieldHelper::WaitForFrame, &YieldHelper::WaitForEndOfFrame,
               &brinnet::WaitFor::Seconds, &brinnet::WaitFor::FixedStep, &brinnet::WaitFor::EndOfFrame,
               &brinnet::AnimtorExt::GetClipLength);
}

// UI elements that the pointer drags, or that take hits and draw nothing.
void PointerElements() {
  using brinnet::DragMe;
  // Receiver, declared above, implements IDragMe, so it is an example of the listener that a game
  // would give to DragMe.
  names::Types<DragMe, brinnet::IDragMe, brinnet::Empty4Raycast>();
  // The pointer methods are named on DragMe and again on the interface. They are separate
  // functions with the same names: one set belongs to the UI element, the other to the object that
  // listens to it.
  names::Names(&DragMe::Listener, &DragMe::SetListener, &DragMe::OnPointerDown, &DragMe::OnDrag, &DragMe::OnPointerUp,
               &brinnet::IDragMe::OnPointerDown, &brinnet::IDragMe::OnDrag, &brinnet::IDragMe::OnPointerUp);
}

// Loading by key, the instances listed under each key, and unloading.
void AssetLoading() {
  using namespace brinnet::AssetManagement;
  using M = brinnet::AssetManagement::AssetManager;
  using Ref = M::Reference;
  using Text = Orvalis::assets::TextAsset;
  using L = Handle<Lantern>;
  // The error type and the placement type are part of what a game can name, beside the manager
  // itself and the component that tracks an instance.
  names::Types<M, InstanceTracker, ConversionException, Placement>();
  // InstantiateAt is a free function template, found through the using directive above, whereas
  // the other names are members. It is compiled for a bare object and for a component, the two
  // kinds of result that the manager's calls below also offer.
  names::Names(&M::OnAssetLoaded, &M::OnAssetUnloaded, &M::_baseErr, &InstanceTracker::Key, &InstanceTracker::SetKey,
               &InstanceTracker::OnDestroyed, &Placement::At, &Placement::Under, &InstantiateAt<SceneObject>,
               &InstantiateAt<Lantern>);
  // Queries.
  names::Names(&M::LoadedAssets, &M::loadedAssetsCount, &M::loadingAssetsCount, &M::instantiatedAssetsCount,
               static_cast<bool (*)(std::string_view)>(&M::IsLoaded), static_cast<bool (*)(const Ref&)>(&M::IsLoaded),
               static_cast<bool (*)(std::string_view)>(&M::IsLoading), static_cast<bool (*)(const Ref&)>(&M::IsLoading),
               static_cast<bool (*)(std::string_view)>(&M::IsInstantiated),
               static_cast<bool (*)(const Ref&)>(&M::IsInstantiated),
               static_cast<int (*)(std::string_view)>(&M::InstantiatedCount),
               static_cast<int (*)(const Ref&)>(&M::InstantiatedCount));
  // Loading, by address and by reference.
  names::Names(
      static_cast<bool (*)(std::string_view, M::ObjectHandle<Text>&)>(&M::TryGetOrLoadObjectAsync<Text>),
      static_cast<bool (*)(const Ref&, M::ObjectHandle<Text>&)>(&M::TryGetOrLoadObjectAsync<Text>),
      static_cast<bool (*)(std::string_view, M::ComponentHandle<Lantern>&)>(&M::TryGetOrLoadComponentAsync<Lantern>),
      static_cast<bool (*)(const Ref&, M::ComponentHandle<Lantern>&)>(&M::TryGetOrLoadComponentAsync<Lantern>),
      static_cast<bool (*)(std::string_view, Orvalis::assets::AssetPtr<Text>&)>(&M::TryGetObjectSync<Text>),
      static_cast<bool (*)(const Ref&, Orvalis::assets::AssetPtr<Text>&)>(&M::TryGetObjectSync<Text>),
      static_cast<bool (*)(std::string_view, L&)>(&M::TryGetComponentSync<Lantern>),
      static_cast<bool (*)(const Ref&, L&)>(&M::TryGetComponentSync<Lantern>));
  // Instances that the manager lists.
  names::Names(
      static_cast<bool (*)(std::string_view, Vector3, Quaternion, const Object&, Object&)>(&M::TryInstantiateSync),
      static_cast<bool (*)(const Ref&, Vector3, Quaternion, const Object&, Object&)>(&M::TryInstantiateSync),
      static_cast<bool (*)(std::string_view, const Object&, bool, Object&)>(&M::TryInstantiateSync),
      static_cast<bool (*)(std::string_view, Vector3, Quaternion, const Object&, L&)>(&M::TryInstantiateSync),
      static_cast<bool (*)(const Ref&, Vector3, Quaternion, const Object&, L&)>(&M::TryInstantiateSync),
      static_cast<bool (*)(std::string_view, const Object&, bool, L&)>(&M::TryInstantiateSync));
  using ObjectLoad = M::ComponentHandle<SceneObject>;
  using LanternLoad = M::ComponentHandle<Lantern>;
  // The forms differ in their last parameter, the handle through which the load comes back.
  // Passing an ObjectLoad or a LanternLoad is what selects the object or the component, so a
  // caller writes no template argument. Both are the same ComponentHandle template, with
  // SceneObject in place of a component for plain objects. The form with a parent and a bool is
  // listed for addresses; references are listed with a position and a rotation.
  names::Names(
      static_cast<bool (*)(std::string_view, Vector3, Quaternion, const Object&, ObjectLoad&)>(
          &M::TryInstantiateOrLoadAsync),
      static_cast<bool (*)(const Ref&, Vector3, Quaternion, const Object&, ObjectLoad&)>(&M::TryInstantiateOrLoadAsync),
      static_cast<bool (*)(std::string_view, const Object&, bool, ObjectLoad&)>(&M::TryInstantiateOrLoadAsync),
      static_cast<bool (*)(std::string_view, Vector3, Quaternion, const Object&, LanternLoad&)>(
          &M::TryInstantiateOrLoadAsync),
      static_cast<bool (*)(const Ref&, Vector3, Quaternion, const Object&, LanternLoad&)>(
          &M::TryInstantiateOrLoadAsync),
      static_cast<bool (*)(std::string_view, const Object&, bool, LanternLoad&)>(&M::TryInstantiateOrLoadAsync));
  using Objects = M::Objects;
  using Lanterns = M::Instances<Lantern>;
  using ObjectsLoad = Orvalis::assets::LoadHandle<Objects>;
  using LanternsLoad = Orvalis::assets::LoadHandle<Lanterns>;
  // Eight forms come from three choices of two: an address or a reference, objects or components,
  // at once or through a load. The count comes right after the key. The loading forms wrap the
  // whole list in one LoadHandle, so a request for 5 instances is followed through one handle, not
  // five.
  names::Names(
      static_cast<bool (*)(std::string_view, int, Vector3, Quaternion, const Object&, Objects&)>(
          &M::TryInstantiateMultiSync),
      static_cast<bool (*)(const Ref&, int, Vector3, Quaternion, const Object&, Objects&)>(&M::TryInstantiateMultiSync),
      static_cast<bool (*)(std::string_view, int, Vector3, Quaternion, const Object&, Lanterns&)>(
          &M::TryInstantiateMultiSync),
      static_cast<bool (*)(const Ref&, int, Vector3, Quaternion, const Object&, Lanterns&)>(
          &M::TryInstantiateMultiSync),
      static_cast<bool (*)(std::string_view, int, Vector3, Quaternion, const Object&, ObjectsLoad&)>(
          &M::TryInstantiateMultiOrLoadAsync),
      static_cast<bool (*)(const Ref&, int, Vector3, Quaternion, const Object&, ObjectsLoad&)>(
          &M::TryInstantiateMultiOrLoadAsync),
      static_cast<bool (*)(std::string_view, int, Vector3, Quaternion, const Object&, LanternsLoad&)>(
          &M::TryInstantiateMultiOrLoadAsync),
      static_cast<bool (*)(const Ref&, int, Vector3, Quaternion, const Object&, LanternsLoad&)>(
          &M::TryInstantiateMultiOrLoadAsync));
  // Unloading, and the parts that those built on the manager use.
  names::Names(
      static_cast<void (*)(std::string_view)>(&M::Unload), static_cast<void (*)(const Ref&)>(&M::Unload),
      &M::UnloadByLabel, &M::LoadAssetsByLabelAsync, static_cast<void (*)(std::string_view)>(&M::DestroyAllInstances),
      static_cast<void (*)(const Ref&)>(&M::DestroyAllInstances), &M::CheckRuntimeKey,
      &M::ConvertHandleToComponent<Lantern>, &M::InstantiateInternal<SceneObject>, &M::InstantiateInternal<Lantern>,
      &M::DestroyInternal, &M::GetKeysFromLocations, &M::TryGetKeyLocationID, &M::AssetLoadedCallback);
}

// The short way to make and load assets by address, blocking, by callback or as a task.
void FlatFacade() {
  using namespace brinnet::AssetManagement;
  using F = brinnet::AssetManagement::FlatAssets;
  using L = Handle<Lantern>;
  using Text = Orvalis::assets::TextAsset;
  // The facade is a class, not a namespace, so the functions below are its static members. That is
  // why their casts use plain function pointers.
  names::Types<F>();
  // Default arguments are not part of a function's type, so the cast to a function of one
  // string_view matches just a real overload with that one parameter. Replacing the short forms of
  // Make by defaults on the longest would still serve ordinary calls, but would break these lines
  // and code that stores such a pointer. MakeComponent repeats the four parameter lists of Make
  // and returns a typed handle.
  names::Names(static_cast<Object (*)(std::string_view)>(&F::Make),
               static_cast<Object (*)(std::string_view, Vector3, Quaternion)>(&F::Make),
               static_cast<Object (*)(std::string_view, Vector3, Quaternion, const Object&)>(&F::Make),
               static_cast<Object (*)(std::string_view, const Object&, bool)>(&F::Make),
               static_cast<L (*)(std::string_view)>(&F::MakeComponent<Lantern>),
               static_cast<L (*)(std::string_view, Vector3, Quaternion)>(&F::MakeComponent<Lantern>),
               static_cast<L (*)(std::string_view, Vector3, Quaternion, const Object&)>(&F::MakeComponent<Lantern>),
               static_cast<L (*)(std::string_view, const Object&, bool)>(&F::MakeComponent<Lantern>),
               &F::LoadAsset<Text>, &F::LoadAsset<brinnet::SpriteList>, &F::LoadAssetComponent<Lantern>,
               &F::LoadAssetAsync<Text>, &F::LoadAssetComponentAsync<Lantern>);
  // How the address is passed depends on how the result comes back. The callback forms take a
  // string_view; the forms that return a Task take a std::string and their handles by value. A
  // task can resume after the caller's statement has ended, when a view of a temporary text would
  // point at freed memory, so these parameters should stay values.
  names::Names(
      static_cast<void (*)(std::string_view, Vector3, Quaternion, const Object&, F::Callback)>(&F::MakeAsync),
      static_cast<void (*)(std::string_view, const Object&, bool, F::Callback)>(&F::MakeAsync),
      static_cast<void (*)(std::string_view, Vector3, Quaternion, const Object&, F::ComponentCallback<Lantern>)>(
          &F::MakeComponentAsync<Lantern>),
      static_cast<void (*)(std::string_view, const Object&, bool, F::ComponentCallback<Lantern>)>(
          &F::MakeComponentAsync<Lantern>),
      static_cast<void (*)(std::string_view, Vector3, Quaternion, const Object&, F::Callback)>(
          &F::MakeInstantiateAsync),
      static_cast<void (*)(std::string_view, const Object&, F::Callback)>(&F::MakeInstantiateAsync),
      static_cast<Orvalis::Task<Object> (*)(std::string, Vector3, Quaternion, Object)>(&F::MakeAsyncAwaitable),
      static_cast<Orvalis::Task<Object> (*)(std::string, Object, bool)>(&F::MakeAsyncAwaitable),
      static_cast<Orvalis::Task<L> (*)(std::string, Vector3, Quaternion, Object)>(
          &F::MakeComponentAsyncAwaitable<Lantern>),
      static_cast<Orvalis::Task<L> (*)(std::string, Object, bool)>(&F::MakeComponentAsyncAwaitable<Lantern>),
      static_cast<Orvalis::Task<Object> (*)(std::string, Vector3, Quaternion, Object)>(
          &F::MakeInstantiateAsyncAwaitable),
      static_cast<Orvalis::Task<Object> (*)(std::string, Object)>(&F::MakeInstantiateAsyncAwaitable));
  // The names with a leading underscore start from an object that is already loaded, not from an
  // address. They differ in case as well: _InstantiateAsync takes a callback,
  // _instantiateAsyncAwaitable returns a task. The ForEach here belongs to ExtensionMethods and is
  // a separate function from the one in SequenceExtensions.
  names::Names(
      &F::ByteFromStreamingAsset, &F::StringReaderFromStreamingAsset,
      static_cast<void (*)(const Object&, Vector3, Quaternion, const Object&, F::Callback)>(&F::_InstantiateAsync),
      static_cast<void (*)(const Object&, const Object&, F::Callback)>(&F::_InstantiateAsync),
      static_cast<Orvalis::Task<Object> (*)(Object, Vector3, Quaternion, Object)>(&F::_instantiateAsyncAwaitable),
      static_cast<Orvalis::Task<Object> (*)(Object, Object)>(&F::_instantiateAsyncAwaitable),
      &ExtensionMethods::ForEach<std::vector<int>, std::function<void(int&)>>);
}

// Loading every asset of a label.
void LoadByLabel() {
  using brinnet::AssetManagement::LoadAssetsByLabelOperation;
  using Operation = LoadAssetsByLabelOperation;
  // The operation is named directly because a game can start one by itself, without going through
  // the asset manager.
  names::Types<Operation>();
  // StartOperation is a general template of the asset layer, and taking its address for this type
  // compiles it against the operation. Any member that the template needs must therefore be
  // present and accessible on Operation.
  names::Names(&Operation::TryGetKeyLocationID, &Orvalis::assets::StartOperation<Operation>);
  // An operation over tables of the game's own.
  names::Names(+[](Operation::Table* loaded, Operation::Table* loading, Operation::LoadedCallback callback) {
    // std::make_shared passes its arguments on to the constructor, so this compiles while there is
    // a public one that accepts two table pointers, a text and a callback. The tables are plain
    // pointers, which do not keep them alive: whoever owns them has to keep them for as long as
    // the operation uses them.
    return std::make_shared<Operation>(loaded, loading, "Level1", callback);
  });
}

// Data tables, sprite lists, and file operations that log rather than throw.
void DataTablesSpritesAndFiles() {
  using namespace brinnet;
  // SpriteList and SpriteDict are both data that ExcelDataManager can be asked for, which is why
  // they are named together with it.
  names::Types<ExcelDataManager, SpriteList, SpriteDict, IOHelper>();
  // GetData is compiled once for each kind of sprite data, as the type asked for is its template
  // argument. SpriteList offers a lookup by method and one by subscript, and both are named so
  // that neither can be dropped unnoticed.
  names::Names(&ExcelDataManager::GetData<SpriteList>, &ExcelDataManager::GetData<SpriteDict>, &SpriteList::GetSprite,
               &SpriteList::operator[], &SpriteList::sprites, &SpriteDict::spritesDict);
  // These are a separate set from IOExtension in FileColourAndCallableExtensions. Copy and
  // CopyFile are two different members, so a rename has to keep them apart.
  names::Names(&IOHelper::GetFiles, &IOHelper::Exists, &IOHelper::Delete, &IOHelper::Copy, &IOHelper::Move,
               &IOHelper::CopyFile, &IOHelper::CreateDirectory, &IOHelper::ClearDirectory, &IOHelper::CopyDirectory);
}

// Pools of switched-off instances of one asset, and the components on pooled objects.
void AssetReferencePools() {
  using namespace brinnet::AssetManagement::Pooling;
  using Any = AssetReferencePool<>;
  using Lanterns = AssetReferencePool<Lantern>;
  using Ref = Orvalis::assets::AssetReference;
  // The alias Any is the pool with its default template argument, and has nothing to do with
  // std::any. The pool and its interface are named both with that default and with a component
  // type.
  names::Types<Any, Lanterns, IPool<>, IPool<Lantern>, IPoolObject, PoolObject, PoolBehaviour>();
  // The casts show which members need a pool object. A plain function pointer, as for TryGetPool,
  // means a static lookup that works without a pool; void (Any::*)() for Dispose means a call on
  // one. The lookup hands back a shared_ptr through its reference parameter, so a caller who keeps
  // it shares ownership of the pool. With <Lantern> it yields the typed pool.
  names::Names(&Any::MinimumCapacityDefault, &Any::AllPools,
               static_cast<bool (*)(std::string_view, std::shared_ptr<Any>&)>(&Any::TryGetPool),
               static_cast<bool (*)(const Ref&, std::shared_ptr<Any>&)>(&Any::TryGetPool),
               static_cast<bool (*)(const Ref&, std::shared_ptr<Lanterns>&)>(&Any::TryGetPool<Lantern>),
               &Any::LogAllPools, &Any::disposed, &Any::isReady, &Any::assetReference, &Any::initialCapacity,
               &Any::objectsParent, &Any::minimumCapacity, &Any::loadedObject, &Any::collection, &Any::AddToPool,
               &Any::PoolObjectReturned, static_cast<void (Any::*)()>(&Any::Dispose), &Any::ToString);
  // GetOrCreate returns a shared_ptr to the typed pool in both forms, one of which leaves out the
  // int and the object. Dispose is named through the typed pool but cast to a member of the
  // untyped one, which holds only while the two are related by inheritance.
  names::Names(
      static_cast<std::shared_ptr<Lanterns> (*)(const Ref&, int, Object, Lanterns::InstantiatedAction)>(
          &Lanterns::GetOrCreate),
      static_cast<std::shared_ptr<Lanterns> (*)(const Ref&, Lanterns::InstantiatedAction)>(&Lanterns::GetOrCreate),
      &Lanterns::OnPoolReady, &Lanterns::OnObjectInstantiated, &Lanterns::loadedObject, &Lanterns::collection,
      &Lanterns::entries, &Lanterns::loadHandle, &Lanterns::AddToPool, &Lanterns::TakeSync, &Lanterns::TryTake,
      static_cast<void (Any::*)()>(&Lanterns::Dispose));
  // AwakeFromPool and ReturnToPool are named on the interface and on PoolObject. Code that knows
  // just the interface uses the first pair, and code that holds the component itself the second.
  names::Names(&IPoolObject::AwakeFromPoolEvent, &IPoolObject::ReturnToPoolEvent, &IPoolObject::inPool,
               &IPoolObject::myPool, &IPoolObject::SetMyPool, &IPoolObject::AwakeFromPool, &IPoolObject::ReturnToPool,
               &PoolObject::Initialize, &PoolObject::AwakeFromPool, &PoolObject::ReturnToPool, &PoolObject::inPool,
               &PoolObject::myPool, &PoolObject::initialized, &PoolBehaviour::SetPoolObject);
  // A game's subclass of PoolBehaviour is named as a whole, because its hooks are meant for the
  // base class to call and are closed to outside code.
  names::Types<Glow>();
}

// Dense and sparse grids and their neighbourhood samples.
void Grids() {
  using namespace brinnet;
  using G = Grid2D<int>;
  using S = SparseGrid2D<int>;
  using I = IGrid2D<int>;
  // One interface and two grids, dense and sparse. The interface is named with the same element
  // type as both, since IGrid2D<int> and IGrid2D<float> are unrelated classes.
  names::Types<I, G, S, S::Vec2IntComparer, S::Iterator, Value3x3<int>, ValueCross<int>, IndexOutOfRangeError>();
  // The interface accepts a cell as two ints or as one Vector2Int, and the casts keep both
  // spellings of IsInside. The const in a cast is part of the type: the reads are promised on a
  // constant grid, while Set is not. Get3x3 also has a form that takes a callable, here from int
  // to float, so a neighbourhood can be sampled in another type than the grid stores.
  names::Names(static_cast<bool (I::*)(int, int) const>(&I::IsInside),
               static_cast<bool (I::*)(Vector2Int) const>(&I::IsInside),
               static_cast<int (I::*)(Vector2Int, int) const>(&I::Get), &I::operator[],
               static_cast<void (I::*)(Vector2Int, int)>(&I::Set), &I::Width, &I::Height,
               static_cast<Value3x3<int> (I::*)(Vector2Int, int) const>(&I::Get3x3),
               &I::Get3x3<float, std::function<float(int)>>, &I::GetCross);
  // Two call operators differ in const alone. On a constant grid grid(2, 1) returns a copy, while
  // on a mutable one it returns a reference, so grid(2, 1) = 5 writes the cell. With int cells,
  // coordinates and values have the same type, so the compiler cannot notice swapped arguments in
  // Set(int, int, int).
  names::Names(static_cast<int (G::*)(int, int, int) const>(&G::Get),
               static_cast<int (G::*)(int, int) const>(&G::operator()),
               static_cast<int& (G::*)(int, int)>(&G::operator()), static_cast<void (G::*)(int, int, int)>(&G::Set),
               &G::Size, &G::ForEachIndex, &G::ForEachOffset);
  // The sparse grid's call operator stands without a cast, so it has one form where the dense grid
  // has two. It can also be walked with a range-based for loop, for which begin and end are
  // needed.
  names::Names(static_cast<int (S::*)(int, int, int) const>(&S::Get), &S::operator(),
               static_cast<void (S::*)(int, int, int)>(&S::Set), &S::Size, &S::ForEachIndex, &S::begin, &S::end,
               &S::Vec2IntComparer::Compare);
  // The subscripts come in pairs as well: a mutable block gives a reference that can be written, a
  // constant one a reference that can only be read. The two lambdas below cover the grids' copy
  // constructors, which have no address; they take the grid by const reference, so a move
  // constructor could not serve instead.
  names::Names(&Value3x3<int>::SIZE, static_cast<int& (Value3x3<int>::*)(int)>(&Value3x3<int>::operator[]),
               static_cast<const int& (Value3x3<int>::*)(int) const>(&Value3x3<int>::operator[]),
               &ValueCross<int>::SIZE, static_cast<int& (ValueCross<int>::*)(int)>(&ValueCross<int>::operator[]),
               static_cast<const int& (ValueCross<int>::*)(int) const>(&ValueCross<int>::operator[]));
  // Copies of both grids.
  names::Names(+[](const G& grid) { return G(grid); }, +[](const S& grid) { return S(grid); });
}

// A state machine whose states choose what follows them.
void StateMachine() {
  using Machine = brinnet::FSM<Walker>;
  using State = Machine::State;
  // State is nested in Machine, so it depends on the machine's type argument. Idle stands for the
  // game's side: a state of this machine that also carries an identifier.
  names::Types<Machine, State, brinnet::FSMStateIdent<int>, Idle>();
  // Machine and State both have an Update, one called on the machine and one on a state. The
  // identifier is named through its own interface, since a state without that second base has no
  // ident().
  names::Names(&Machine::runningState, &Machine::Run, &Machine::Stop, &Machine::Update, &Machine::ChangeState,
               &State::Enter, &State::Update, &State::Exit, &State::name, &brinnet::FSMStateIdent<int>::ident);
}

// Picks by weight, and a generator whose seed fixes its sequence.
void ChanceAndPseudoRandom() {
  using namespace brinnet;
  // The table and its entries are templates over the key, here text. PseudoRandom is no template,
  // and ComponentsOnObjects adds it to objects as a component.
  names::Types<ProbTable<std::string>, KeyProb<std::string>, PseudoRandom>();
  // The calls srand and rand share their names with functions of the C library, so they are
  // qualified here. They are members of PseudoRandom, and an unqualified call elsewhere could
  // reach the library's function instead.
  names::Names(&ProbTable<std::string>::GetByProb, &KeyProb<std::string>::ToAdditive,
               &KeyProb<std::string>::FetchKeyByProb, &KeyProb<std::string>::key, &KeyProb<std::string>::prob,
               &PseudoRandom::srand, &PseudoRandom::rand, &PseudoRandom::Range);
  // The table's constructor is reached through a lambda that captures nothing. It fixes the input
  // as pairs of key and float weight in a vector, for example {"common", 3} and {"rare", 1}; a
  // vector, unlike a map, keeps the given order and allows a key to appear twice.
  names::Names(
      +[](const std::vector<std::pair<std::string, float>>& weights) { return ProbTable<std::string>(weights); });
}

// The text hash, and the checks of what a player enters.
void HashAndChecks() {
  using namespace brinnet;
  // Desc and MapEntry are nested in Format, so a game that declares a variable of either needs the
  // qualified name.
  names::Types<StringHash, FormatCheck, Format, Format::Desc, Format::MapEntry>();
  // The hash takes text or raw bytes, and both forms return 32 unsigned bits. The fixed width is
  // part of the casts, so a change to a wider result would show here before it upset values that a
  // game has stored in 32 bits.
  names::Names(static_cast<std::uint32_t (*)(std::string_view)>(&StringHash::Hash),
               static_cast<std::uint32_t (*)(Orvalis::ByteView)>(&StringHash::Hash), &FormatCheck::CheckPasswd,
               &FormatCheck::CheckBindValue, &Format::Gun, &Format::Hero, &Format::Buff, &Format::_weapon,
               &Format::_hero, &Format::_passiveSkill, &Format::_armor, &Format::_weaponUnit, &Format::_potion);
}

// Members bound from paths, engine notifications passed on, and a buffer between threads.
void BindersForwardersAndPipe() {
  using namespace brinnet;
  // Hero and HeroParts show two ways to describe a binding: Hero returns lists of BindMember
  // objects, HeroParts holds a constant tuple of pointers to members. The templates in the next
  // statement are compiled against the one or the other.
  names::Types<BindAttribute, BindMember<Hero>, ComponentBinder, ComponentGroupUtility, HeroParts>();
  // Both casts name Bind<Hero, Lantern>, and the last parameter decides between them: a pointer to
  // a handle field or a pointer to a method that takes a handle. These are the two forms that Hero
  // uses in its own lists. The path is a std::optional, so no path and an empty path remain
  // different things.
  names::Names(
      &BindAttribute::path,
      static_cast<BindMember<Hero> (*)(std::optional<std::string>, Handle<Lantern> Hero::*)>(&Bind<Hero, Lantern>),
      static_cast<BindMember<Hero> (*)(std::optional<std::string>, void (Hero::*)(Handle<Lantern>))>(
          &Bind<Hero, Lantern>),
      &ComponentBinder::BindComponents<Hero>, &ComponentBinder::BindComponentsToObject<Hero>,
      &ComponentBinder::GetObjectByPath<Lantern>, &ComponentBinder::GetObjectByPath<SceneObject>,
      &ComponentBinder::CachedTypes, &ComponentGroupUtility::CreateComps<HeroParts>,
      &ComponentGroupUtility::SetComps<HeroParts>);

  // Receiver is named together with the interfaces that it implements, as the type a forwarder
  // would pass its events to.
  names::Types<IForwardAnimEvent, IForwardTriggerEvent, AnimEventForwarder, Trigger2DForwarder, ForwardOnVisible,
               VisibilityCallback, Receiver>();
  // The interface and the forwarder for animation events use the same method name, while those for
  // triggers differ: a forwarder's OnTriggerEnter2D stands beside an interface's
  // ReceiveTriggerEnter2D. A class that overrides the wrong one of these gets a compile error,
  // provided it writes override.
  names::Names(&IForwardAnimEvent::ForwardAnimEvent, &IForwardTriggerEvent::ReceiveTriggerEnter2D,
               &IForwardTriggerEvent::ReceiveTriggerExit2D, &AnimEventForwarder::receivers,
               &AnimEventForwarder::ForwardAnimEvent, &Trigger2DForwarder::receivers,
               &Trigger2DForwarder::OnTriggerEnter2D, &Trigger2DForwarder::OnTriggerExit2D,
               &ForwardOnVisible::ForwardOnBecameVisible, &ForwardOnVisible::ForwardOnBecameInvisible,
               &ForwardOnVisible::OnBecameVisible, &ForwardOnVisible::OnBecameInvisible, &VisibilityCallback::onVisible,
               &VisibilityCallback::onInvisible, &VisibilityCallback::OnBecameVisible,
               &VisibilityCallback::OnBecameInvisible);

  // The buffer is named with a plain int, which puts the least demand on the element: it copies
  // freely and needs no cleanup.
  names::Types<Pipe<int>>();
  // Members of a class template are compiled when they are used, so without these addresses a
  // mistake in one of the bodies could go unnoticed until a game called it.
  names::Names(&Pipe<int>::Add, &Pipe<int>::Get, &Pipe<int>::NumInPipe);
}

// The replacement-shader passes and a renderer without passes.
void RenderPasses() {
  using namespace brinnet;
  using Feature = BrinnetRenderPassFeature;
  using Pass = Feature::ReplaceShaderPass;
  // Settings and the pass are nested in the feature, which is why the aliases above are needed to
  // keep the next lines readable.
  names::Types<Feature, Feature::Settings, Pass, CustomRenderer, CustomRendererData>();
  // The feature has three groups of settings and three passes, with matching names: colorDepth,
  // xRay and light. One added to either group belongs in the other as well, and in this list.
  // Dispose exists on the feature and on the pass.
  names::Names(&Feature::colorDepthSettings, &Feature::xRaySettings, &Feature::lightSettings, &Feature::Create,
               &Feature::AddRenderPasses, &Feature::Dispose, &Feature::colorDepthPass, &Feature::xRayPass,
               &Feature::lightPass, &Pass::OnCameraSetup, &Pass::Execute, &Pass::OnCameraCleanup, &Pass::Dispose,
               &Pass::textureHandle, &Pass::textureDescriptor, &CustomRenderer::Setup, &CustomRendererData::Create);
  // The settings are shared as const, so a pass built this way can read them but not change them
  // for the feature or for another pass.
  names::Names(+[](std::shared_ptr<const Feature::Settings> settings) {
    // Moving the pointer hands the caller's share of the settings on without touching the
    // reference count, and leaves the parameter empty, so it must not be used after this line. The
    // pass also needs a name, given here as a literal.
    return std::make_shared<Pass>(std::move(settings), "OutlinePass");
  });
}

// What pushes the grass.
void InteractiveGrass() {
  using Grass = brinnet::InteractiveGrass2DSystem;
  // Influence is nested in the grass system, and a game needs its qualified name to hold one that
  // the system returns or accepts.
  names::Types<Grass, Grass::Influence>();
  // Instance is looked up through the class here, as a game would write it, and not through the
  // base template. The setters for a moving and for a one-off influence are separate functions,
  // and so are not told apart by an argument.
  names::Names(&Grass::Instance, &Grass::MaxUniformCount, &Grass::m_materials, &Grass::SetMoveInfluencer,
               &Grass::SetOneOffInfluencer, &Grass::RemoveInfluencer, &Grass::Influences);
}

// The developer options and what their buttons send.
void DeveloperOptions() {
  using D = brinnet::DebugOptions;
  // Both the commands and the messages are types nested in DebugOptions. A game that handles one
  // needs these names, so moving a type out of the class breaks its handlers as well as this line.
  names::Types<D, D::CheatCMD, D::BattleCMD, D::Type, D::Action, D::Entry, D::SpawnItemPath, D::SpawnAIPath,
               D::PostMail, D::ClearPreferences, D::HotfixLocal, D::HotfixRemote>();
  // The first group holds the working parts of the options: listing, running and registering them,
  // and sending cheats and spawns. The categories follow in a statement of their own.
  names::Names(&D::Options, &D::Invoke, &D::Run, &D::Register, &D::GMCheat, &D::SpawnItem, &D::SpawnAI,
               &D::SpawnPassive, &D::kHotfixLocalKey);
  // A category that is renamed or removed stops the build here. One that is added does not, so it
  // has to be put into this list by hand to be covered.
  names::Names(&D::DebugMessageOnServer, &D::DebugClient, &D::AccelerateGame, &D::CheatsRestoreCategory,
               &D::CheatsModeCategory, &D::CheatsOperationCategory, &D::BattleCategory, &D::WeaponUnitCategory,
               &D::PistolCategory, &D::SlowPistolCategory, &D::LaserCategory, &D::BubbleCategory, &D::AutoCategory,
               &D::ChargeCategory, &D::RifleCategory, &D::LaserRifleCategory, &D::AutoRifleCategory, &D::SniperCategory,
               &D::MicroSmgCategory, &D::SmgCategory, &D::ShortGunCategory, &D::WandCategory, &D::GuitarCategory,
               &D::MeleeCategory, &D::GrenadeCategory, &D::RPGCategory, &D::GrenadeLauncherCategory, &D::BowCategory,
               &D::PassiveSkillCategory, &D::PotionCategory, &D::ChestCategory, &D::ExtraItemCategory, &D::BioCategory,
               &D::GoblinCategory, &D::KnightCategory, &D::SnowCategory, &D::ArmorCategory, &D::EmailCategory,
               &D::CheatsReloadLuaCategory, &D::RerollPassiveSkillTest, &D::AccountDataCheat);
}

// The components that a game puts on objects: it adds them by type, and makes them known to its templates under
// names of its own choosing, since the framework registers none.
void ComponentsOnObjects() {
  using namespace brinnet;
  using Registry = Orvalis::ComponentRegistry;
  // Taking the address of Register adds nothing to the registry; a game still has to call it with
  // a name. Of the nine types listed here, seven appear again below. The grass system and Glow
  // appear here alone, while PoolObject and InstanceTracker appear just in the second list.
  names::Names(&Registry::Register<DragMe>, &Registry::Register<Empty4Raycast>, &Registry::Register<AnimEventForwarder>,
               &Registry::Register<Trigger2DForwarder>, &Registry::Register<ForwardOnVisible>,
               &Registry::Register<VisibilityCallback>, &Registry::Register<PseudoRandom>,
               &Registry::Register<InteractiveGrass2DSystem>, &Registry::Register<Glow>);
  // AddComponent is compiled for each type listed, so a component that could no longer be created
  // by type alone, for example because its constructor gained a required parameter, would fail
  // here.
  names::Names(&SceneObject::AddComponent<DragMe>, &SceneObject::AddComponent<Empty4Raycast>,
               &SceneObject::AddComponent<AnimEventForwarder>, &SceneObject::AddComponent<Trigger2DForwarder>,
               &SceneObject::AddComponent<ForwardOnVisible>, &SceneObject::AddComponent<VisibilityCallback>,
               &SceneObject::AddComponent<PseudoRandom>,
               &SceneObject::AddComponent<AssetManagement::Pooling::PoolObject>,
               &SceneObject::AddComponent<AssetManagement::InstanceTracker>);
}

}  // namespace

// Runs the 25 groups and then reports. The groups have internal linkage, so the compiler may drop
// one that is not called, and the link would then no longer have to find the names in it. A new
// group therefore needs a call here as well as a definition above.
int main() {
  // The groups pass no data to one another, as they take no arguments and return nothing. They
  // follow the order in which they are defined, which makes a missing call easy to spot.
  SingleInstances();
  Messaging();
  ObjectPools();
  LevelledLog();
  TextAndValueExtensions();
  SequenceExtensions();
  ObjectExtensions();
  TransformExtensions();
  FileColourAndCallableExtensions();
  TimedRoutinesAndInterpolation();
  PointerElements();
  AssetLoading();
  FlatFacade();
  LoadByLabel();
  DataTablesSpritesAndFiles();
  AssetReferencePools();
  Grids();
  StateMachine();
  ChanceAndPseudoRandom();
  HashAndChecks();
  BindersForwardersAndPipe();
  RenderPasses();
  InteractiveGrass();
  DeveloperOptions();
  ComponentsOnObjects();
  // The report comes after the last group, and its result becomes the exit code of the program.
  // The text tells this program's report from that of its sibling, which passes "common".
  return names::Report("framework");
}
