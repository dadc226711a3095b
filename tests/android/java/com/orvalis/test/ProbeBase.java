package com.orvalis.test;

public class ProbeBase {
  public String inherited() {
    return "from the base";
  }

  public String describe(Object any) {
    return "Object";
  }
}
