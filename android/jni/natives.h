#pragma once

#include <jni.h>

namespace Orvalis::android {
class JniHost;
}

namespace Orvalis::android::jni {

struct Java;

/// Gives the shipped class its native methods, which then reach the host that is open.
void RegisterNatives(JNIEnv* env, const Java& java);

/// Java calls the natives whenever it likes, also before a host starts and after it ends, so they find the host here.
/// `Close` waits for the calls that are in flight.
void Open(JniHost* host);
void Close(JniHost* host);

/// Unique in the process, so that a proxy that an ended host left to Java never reaches a later one's handler.
jlong NewProxyId();

}  // namespace Orvalis::android::jni
