/*
 * Binds a form's members to nodes and components by path, and checks both the success and the text
 * of the failure. The fixture builds a small window that satisfies the required rows of the table;
 * the failure test builds its own copies and damages each one before binding.
 */
#include "orvalis/platform/scene/parts.h"

#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

struct Caption : Component {};
struct Marker : Component {};

/// A form whose table names a node, a component, one that it adds and one that the template may lack.
class SignInForm : public Component {
 public:
  void Bind() {
    // Rows are bound in this order, and a failing row ends the binding: with "Body/Title" missing,
    // body_ is already set while accounts_ and logo_ stay empty.
    static constexpr auto kParts = std::tuple{Part("Body", &SignInForm::body_), Part("Body/Title", &SignInForm::title_),
                                              Part("Body/Accounts", &SignInForm::accounts_).Added(),
                                              Part("Body/Logo", &SignInForm::logo_).Optional()};
    BindParts(*this, kParts);
  }

  Handle<SceneObject> body_;
  Handle<Caption> title_;
  Handle<Marker> accounts_;
  Handle<Caption> logo_;
};

// Builds Window/Body with a captioned Title and a bare Accounts. The Marker is left out so that
// Added() has something to add, and there is no Logo at first.
class Parts : public SceneFixture {
 protected:
  Parts() {
    const auto body = SceneObject::Create("Body", root);
    SceneObject::Create("Title", body)->AddComponent<Caption>();
    SceneObject::Create("Accounts", body);
  }

  Handle<SceneObject> Body() { return root->Find("Body"); }

  Handle<SceneObject> root = SceneObject::Create("Window");
  // Must follow root, whose value this initializer uses.
  Handle<SignInForm> form = root->AddComponent<SignInForm>();
};

TEST_F(Parts, BindsEveryRowAndAddsWhatTheTableAdds) {
  form->Bind();
  EXPECT_EQ(form->body_, Body());
  EXPECT_EQ(form->title_, root->Find("Body/Title")->GetComponent<Caption>());
  ASSERT_TRUE(form->accounts_);
  EXPECT_EQ(&form->accounts_->Object(), root->Find("Body/Accounts").Get());
  EXPECT_FALSE(form->logo_) << "an optional part may be missing";

  const auto logo = SceneObject::Create("Logo", Body())->AddComponent<Caption>();
  // Binding again is allowed: it picks up the logo that has appeared since and finds the Marker
  // from the first pass instead of adding another.
  form->Bind();
  EXPECT_EQ(form->logo_, logo);
  EXPECT_EQ(root->Find("Body/Accounts")->GetComponents<Marker>().size(), 1u) << "a part is added once";
}

TEST_F(Parts, AMissingPartNamesTheClassAndThePath) {
  // Each case removes something different, the whole node or just its Caption, because the two
  // have different messages.
  const struct {
    const char* breaks;
    void (*apply)(const Handle<SceneObject>& body);
    const char* says;
  } cases[] = {
      {"no node", [](const Handle<SceneObject>& body) { body->Find("Title")->Destroy(); },
       R"(SignInForm has no part at "Body/Title" below "Window": there is no such node.)"},
      {"no component", [](const Handle<SceneObject>& body) { body->Find("Title")->GetComponent<Caption>()->Destroy(); },
       R"(SignInForm has no part at "Body/Title" below "Window": the node has no Caption.)"},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.breaks);
    // A fresh tree per case, named like the fixture's, since the expected message quotes "Window".
    const auto copy = SceneObject::Create("Window");
    const auto body = SceneObject::Create("Body", copy);
    SceneObject::Create("Title", body)->AddComponent<Caption>();
    broken.apply(body);
    engine.Frame();
    const auto bound = copy->AddComponent<SignInForm>();
    try {
      bound->Bind();
      ADD_FAILURE() << "bound without the title";
    } catch (const MissingObjectError& error) {
      EXPECT_STREQ(error.what(), broken.says);
    }
    EXPECT_EQ(bound->body_, body) << "the rows before stay bound";
    EXPECT_FALSE(bound->accounts_) << "the rows after are not reached";
  }
}

}  // namespace
}  // namespace Orvalis::test
