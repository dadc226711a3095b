package com.orvalis.test;

/** A class that has a public constructor but can have no object of its own. */
public abstract class Unmakeable {
  public Unmakeable() {}
}
