package com.orvalis.android;

import java.lang.ref.ReferenceQueue;
import java.lang.ref.WeakReference;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * The Java half of the game's native layer. The game's native library registers these methods when its host starts,
 * so this class must be in the app (its jar ships beside the library).
 */
public final class OrvalisNative {
  private OrvalisNative() {}

  /**
   * Runs {@code method} of the scene object at {@code path} (such as "AgentHub") with {@code text}, in the next frame
   * on the game's main thread. Safe from any thread; a message sent before the host starts or after it ends is dropped.
   */
  public static void sendMessage(String path, String method, String text) {
    try {
      send(path, method, text);
    } catch (UnsatisfiedLinkError beforeTheHost) {
      // No host has registered the native half yet, as while the app starts: the message is dropped.
    }
  }

  private static native void send(String path, String method, String text);

  /** Answers the calls to one of the library's proxies in native code, on the thread that makes them. */
  public static final class Handler implements InvocationHandler {
    private final long id;

    // The native side keeps each proxy's methods until the collector has taken the proxy and its handler.
    private static final ReferenceQueue<Handler> taken = new ReferenceQueue<>();
    private static final Set<Tracker> tracked = new HashSet<>();

    private static final class Tracker extends WeakReference<Handler> {
      final long id;

      Tracker(Handler handler) {
        super(handler, taken);
        id = handler.id;
      }
    }

    Handler(long id) {
      this.id = id;
      synchronized (tracked) {
        tracked.add(new Tracker(this));
      }
    }

    /** The ids of the handlers that the collector has taken since the last call. */
    static long[] collected() {
      List<Long> ids = new ArrayList<>();
      synchronized (tracked) {
        for (Tracker gone; (gone = (Tracker) taken.poll()) != null; ) {
          tracked.remove(gone);
          ids.add(gone.id);
        }
      }
      long[] array = new long[ids.size()];
      for (int i = 0; i < array.length; ++i) array[i] = ids.get(i);
      return array;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
      if (method.getDeclaringClass() == Object.class) {
        switch (method.getName()) {
          case "equals":
            return proxy == args[0];
          case "hashCode":
            return System.identityHashCode(proxy);
          default:
            return "native proxy " + id;
        }
      }
      // Any Java code may call a handler, with any method.
      if (!method.getDeclaringClass().isInstance(proxy)) {
        throw new IllegalArgumentException(
            method.getDeclaringClass().getName() + "." + method.getName() + " is no method of the proxy's interfaces.");
      }
      Class<?> returnType = method.getReturnType();
      Object result = answer(id, method.getName(), args == null ? new Object[0] : args, method.getParameterTypes(),
                             returnType);
      // A proxy whose game has ended answers nothing, which a primitive cannot be.
      return result == null && returnType.isPrimitive() ? zeroOf(returnType) : result;
    }

    private static Object zeroOf(Class<?> type) {
      if (type == boolean.class) return false;
      if (type == char.class) return '\0';
      if (type == byte.class) return (byte) 0;
      if (type == short.class) return (short) 0;
      if (type == int.class) return 0;
      if (type == long.class) return 0L;
      if (type == float.class) return 0f;
      if (type == double.class) return 0d;
      return null;
    }

    private static native Object answer(long id, String method, Object[] args, Class<?>[] parameterTypes,
                                        Class<?> returnType);
  }
}
