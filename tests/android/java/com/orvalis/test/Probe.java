package com.orvalis.test;

import java.lang.ref.WeakReference;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;

/** Members of every shape that a call by name must tell apart. */
public class Probe extends ProbeBase {
  public static int made;
  public static boolean flag;
  public static String label = "probe";
  public static long wide = 1;
  public static final String KIND = String.valueOf("probe");
  public final String fixed = String.valueOf("fixed");
  public String name = "unnamed";
  public int level;
  public long total;
  public byte tiny;
  public Probe twin;

  private static final List<WeakReference<Object>> handedOut = new ArrayList<>();

  public Probe() {}

  public Probe(String name) {
    this.name = name;
  }

  public Probe(String name, int level) {
    this.name = name;
    this.level = level;
  }

  public String describe(int number) {
    return "int " + number;
  }

  public String describe(boolean value) {
    return "boolean " + value;
  }

  public String describe(String text) {
    return "String " + text;
  }

  public String describe(CharSequence text) {
    return "CharSequence";
  }

  public String describe(Probe probe) {
    return "Probe " + (probe == null ? "null" : probe.name);
  }

  public String describe(int[] numbers) {
    int sum = 0;
    for (int number : numbers) sum += number;
    return "int[] " + sum;
  }

  public String describe(boolean[] flags) {
    return "boolean[] " + flags.length;
  }

  public String describe(String[] texts) {
    return "String[] " + String.join("+", texts);
  }

  public String describe(Probe[] probes) {
    return "Probe[] " + probes.length;
  }

  public String describe(String text, int number) {
    return "String,int " + text + number;
  }

  public static String bytes(byte[] values) {
    return "byte[] " + values.length;
  }

  public static String chars(char[] values) {
    return "char[] " + values.length;
  }

  public static String shorts(short[] values) {
    return "short[] " + values.length;
  }

  public static String longs(long[] values) {
    return "long[] " + values.length;
  }

  public static String floats(float[] values) {
    return "float[] " + values.length;
  }

  public static String doubles(double[] values) {
    return "double[] " + values.length;
  }

  @Override
  public String toString() {
    return name + " " + level + " " + total + " " + tiny;
  }

  public String echo(String text) {
    return text;
  }

  private static final List<byte[]> occupied = new ArrayList<>();

  /**
   * Fills the heap, in pieces that need no contiguous room, until no more than {@code megabytes} of it are left, which
   * they keep until {@link #vacate}.
   */
  public static void occupyAllBut(int megabytes) {
    final Runtime runtime = Runtime.getRuntime();
    System.gc();
    while (runtime.maxMemory() - (runtime.totalMemory() - runtime.freeMemory()) > ((long) megabytes << 20)) {
      occupied.add(new byte[64 << 10]);
    }
  }

  public static void vacate() {
    occupied.clear();
  }

  /** What {@link #hear} was last given, or "nothing". */
  public static String heard = "nothing";

  public static void hear(String text) {
    heard = "text " + text;
  }

  public static void hear(String[] texts) {
    heard = "texts " + Arrays.toString(texts);
  }

  public static int twice(int number) {
    return number * 2;
  }

  public static short small() {
    return 7;
  }

  public static long big() {
    return 1L << 40;
  }

  public static String[] texts() {
    return new String[] {"a", null, "ç😀"};
  }

  public static int[] numbers() {
    return new int[] {1, -2};
  }

  public static boolean[] flags() {
    return new boolean[] {true, false};
  }

  public static Object[] mixed() {
    return new Object[] {"text", new Probe("inner"), null};
  }

  public static Object text() {
    return "typed as Object";
  }

  public void fail(String message) {
    throw new IllegalStateException(message);
  }

  public static void failWithout() {
    throw new UnsupportedOperationException();
  }

  /** A new object each time; the probe keeps only a weak reference to it. */
  public static Probe make() {
    Probe probe = new Probe("made " + made++);
    synchronized (handedOut) {
      handedOut.add(new WeakReference<>(probe));
    }
    return probe;
  }

  /** How many of the objects handed out something still holds, after the collector has run. */
  public static int stillHeld() throws InterruptedException {
    int held = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
      System.gc();
      Thread.sleep(10);
      held = 0;
      synchronized (handedOut) {
        for (WeakReference<Object> reference : handedOut) {
          if (reference.get() != null) ++held;
        }
      }
      if (held == 0) break;
    }
    return held;
  }

  public static void forgetHandedOut() {
    synchronized (handedOut) {
      handedOut.clear();
    }
  }

  private static Callback kept;

  public static void keep(Callback callback) {
    kept = callback;
  }

  public static String askKept() throws InterruptedException {
    return askOnThread(kept);
  }

  /** Calls every method of `callback` on a thread of its own and reports what came back. */
  public static String askOnThread(Callback callback) throws InterruptedException {
    AtomicReference<String> answer = new AtomicReference<>();
    Thread asker = new Thread(() -> {
      Probe probe = new Probe("lent");
      callback.nothing(probe);
      answer.set(callback.answer("why", 42, true) + "/" + callback.count() + "/" + callback.yes() + "/"
          + callback.equals(callback) + "/" + Thread.currentThread().getName());
    }, "asker");
    asker.start();
    asker.join();
    return answer.get();
  }

  private interface Question {
    Object ask();
  }

  /** Each answer of {@code answers}, or the exception that asking for it threw. */
  public static String askAll(final Answers answers) {
    Question[] questions = {
      answers::text, answers::number, answers::flag, answers::wide, answers::any, answers::chars,
      () -> Arrays.toString(answers.numbers()), () -> Arrays.toString(answers.texts())
    };
    List<String> said = new ArrayList<>();
    for (Question question : questions) {
      try {
        said.add(String.valueOf(question.ask()));
      } catch (RuntimeException thrown) {
        said.add(thrown.getClass().getSimpleName() + ": " + thrown.getMessage());
      }
    }
    return String.join(" | ", said);
  }

  /** Asks for a text and for texts, and says whether each came or what it threw, an error too. */
  public static String askForTexts(final Answers answers) {
    Question[] questions = {answers::text, answers::texts};
    List<String> said = new ArrayList<>();
    for (Question question : questions) {
      try {
        said.add(question.ask() == null ? "null" : "answered");
      } catch (Throwable thrown) {
        said.add(thrown.getClass().getSimpleName() + ": " + thrown.getMessage());
      }
    }
    return String.join(" | ", said);
  }

  /** Asks {@code callback} for its count on the calling thread. */
  public static int countHere(Callback callback) {
    return callback.count();
  }

  private static Thread counter;
  private static volatile int counted;

  /** Asks on a thread of its own, and returns at once; {@link #counted} waits for the answer. */
  public static void countOnThread(Callback callback) {
    counter = new Thread(() -> counted = callback.count(), "counter");
    counter.start();
  }

  public static int counted() throws InterruptedException {
    counter.join();
    return counted;
  }

  /** An array that holds itself. */
  public static Object[] selfHolding() {
    Object[] array = new Object[1];
    array[0] = array;
    return array;
  }

  /** Arrays nested {@code depth} deep, each holding the next twice: few objects, but 2^depth paths. */
  public static Object[] doubling(int depth) {
    Object[] array = {};
    for (int i = 0; i < depth; ++i) array = new Object[] {array, array};
    return array;
  }

  public static String[] manyTexts(int count) {
    String[] texts = new String[count];
    for (int i = 0; i < count; ++i) texts[i] = "t" + i;
    return texts;
  }

  public static int count(String[] texts) {
    return texts.length;
  }

  public static Object[] nulls(int count) {
    return new Object[count];
  }

  // Named with letters beyond the basic plane, written as escapes whatever the compiler's encoding: "𝒜rea", "𝒳".
  public static int \uD835\uDC9Crea(int side) {
    return side * side;
  }

  public static int \uD835\uDCB3 = 3;

  /** What the handler says to a text where the method named so wants an int. */
  public static String misuseNamed(final Callback callback) throws Throwable {
    final InvocationHandler handler = Proxy.getInvocationHandler(callback);
    try {
      handler.invoke(callback, Callback.class.getMethod("\uD835\uDCB6sk", int.class), new Object[] {"text"});
      return "answered";
    } catch (IllegalArgumentException refusal) {
      return refusal.getMessage();
    }
  }

  /** A picture of two megabytes, say. */
  public static byte[] image = new byte[2 << 20];

  public static byte[] bigImage() {
    return image;
  }

  /** Gives the callback the picture, as an SDK that hands over a file does. */
  public static String offerImage(final Callback callback) {
    callback.take(new Object[] {image});
    return "taken";
  }

  /** Hands the proxy {@code values}, or with none an array that holds itself, and says what that threw. */
  public static String offer(Callback callback, Object[] values) {
    try {
      callback.take(values == null ? selfHolding() : values);
      return "taken";
    } catch (RuntimeException thrown) {
      return thrown.getClass().getSimpleName() + ": " + thrown.getMessage();
    }
  }

  /** Sends messages that lack their path or method, which must reach no scene. */
  public static void sendIncomplete() {
    com.orvalis.android.OrvalisNative.sendMessage(null, "hear", "x");
    com.orvalis.android.OrvalisNative.sendMessage("AgentHub", null, "x");
  }

  private interface Attempt {
    void make() throws Throwable;
  }

  /** Calls a proxy's handler as any Java code may, with what it likes, and says what each call threw. */
  public static String misuseHandler(final Callback callback) throws Exception {
    final InvocationHandler handler = Proxy.getInvocationHandler(callback);
    final Method answer = Callback.class.getMethod("answer", String.class, int.class, boolean.class);
    final Method run = Runnable.class.getMethod("run");
    Field id = handler.getClass().getDeclaredField("id");
    id.setAccessible(true);
    final long own = id.getLong(handler);
    final Method raw = handler.getClass().getDeclaredMethod("answer", long.class, String.class, Object[].class,
                                                            Class[].class, Class.class);
    raw.setAccessible(true);
    final Class<?>[] types = answer.getParameterTypes();
    Attempt[] attempts = {
      () -> handler.invoke(callback, answer, new Object[] {"why", "not an int", true}),
      () -> handler.invoke(callback, answer, new Object[] {"why", 1, "not a bool"}),
      () -> handler.invoke(callback, answer, new Object[] {"why", 1}),
      () -> handler.invoke(callback, run, null),
      () -> raw.invoke(null, own, "answer", new Object[] {"why", "not an int", true}, types, String.class),
      () -> raw.invoke(null, own, "answer", new Object[] {"why"}, types, String.class),
      () -> raw.invoke(null, own, "answer", new Object[] {"why", 1, true}, null, String.class),
      () -> raw.invoke(null, own, null, new Object[0], new Class<?>[0], String.class),
      () -> raw.invoke(null, own, "count", new Object[0], new Class<?>[0], null),
    };
    List<String> said = new ArrayList<>();
    for (Attempt attempt : attempts) {
      try {
        attempt.make();
        said.add("answered");
      } catch (Throwable thrown) {
        Throwable cause = thrown instanceof InvocationTargetException ? thrown.getCause() : thrown;
        said.add(cause.getClass().getSimpleName() + ": " + cause.getMessage());
      }
    }
    return String.join(" | ", said);
  }

  /** What the handler says to a text in the place of each primitive that it does not take as an int or a boolean. */
  public static String misuseHandlerWithTexts(final Callback callback) throws Exception {
    final InvocationHandler handler = Proxy.getInvocationHandler(callback);
    final Method measure =
        Callback.class.getMethod("measure", long.class, short.class, byte.class, char.class, float.class, double.class);
    final Object[] right = {1L, (short) 2, (byte) 3, 'd', 5f, 6d};
    List<String> said = new ArrayList<>();
    for (int i = 0; i < right.length; ++i) {
      Object[] args = right.clone();
      args[i] = "text";
      try {
        handler.invoke(callback, measure, args);
        said.add("answered");
      } catch (Throwable thrown) {
        said.add(thrown.getClass().getSimpleName() + ": " + thrown.getMessage());
      }
    }
    return String.join(" | ", said);
  }
}
