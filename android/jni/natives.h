#pragma once

#include <jni.h>

#include <memory>

namespace Orvalis::android {
class JniHost;
}

namespace Orvalis::android::jni {

struct Java;

/// Gives the shipped class its native methods, which then reach the host that is open.
void RegisterNatives(JNIEnv* env, const Java& java);

/// Java calls the natives whenever it likes, also before a host starts and after it ends, so they find the host here.
/// A call keeps its host alive until it returns.
void Open(const std::shared_ptr<JniHost>& host);

/// Lets no more calls through, and waits for those under way on other threads, but for no longer than two seconds: a
/// handler that waits for the thread that ends the host would hold up the end for ever. What it did not wait for, it
/// reports. The calls under way on the calling thread, one of which may be ending the host, go on.
void Close(JniHost* host);

/// Unique in the process, so that a proxy that an ended host left to Java never reaches a later one's handler.
jlong NewProxyId();

}  // namespace Orvalis::android::jni
