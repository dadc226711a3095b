package com.orvalis.test;

/** The engine's player class, whose activity the native layer reads. */
public final class GamePlayer {
  private GamePlayer() {}

  public static GameActivity currentActivity;
}
