package com.orvalis.test;

/** A class whose static initialiser throws, which Java runs when a static member is first used. */
public final class Doomed {
  public static int value = refuse();

  public Doomed() {}

  public static int answer() {
    return 42;
  }

  private static int refuse() {
    throw new IllegalStateException("doomed");
  }
}
