#pragma once

/// The one handler that ends the session when the channel reports a logout. It raises the logout event, tells the
/// player, hides the loading window and then stops listening. Main thread only.
namespace Orvalis::Services::Accounts::ChannelLogout {

/// However often it is called, one handler listens. Call it before asking an agent, which may answer at once.
void Listen();
/// Puts one in its place that raises no logout event.
void ListenQuietly();
void StopListening();

}  // namespace Orvalis::Services::Accounts::ChannelLogout
