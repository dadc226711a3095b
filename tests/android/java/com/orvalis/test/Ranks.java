package com.orvalis.test;

/** Overloads that only the most specific rule tells apart, declared in both orders. */
public final class Ranks {
  private Ranks() {}

  public interface Left {}

  public interface Right {}

  public static final class Both implements Left, Right {}

  public static final class Forward {
    public static String rank(Object a, Object b) {
      return "Object,Object";
    }

    public static String rank(ProbeBase a, Object b) {
      return "ProbeBase,Object";
    }

    public static String rank(Probe a, ProbeBase b) {
      return "Probe,ProbeBase";
    }

    public static String pair(Object a, String b) {
      return "Object,String";
    }

    public static String pair(String a, Object b) {
      return "String,Object";
    }

    public static String side(Left a) {
      return "Left";
    }

    public static String side(Right a) {
      return "Right";
    }

    public static String scale(double number) {
      return "double " + number;
    }

    public static String scale(long number) {
      return "long " + number;
    }
  }

  public static final class Backward {
    public static String scale(long number) {
      return "long " + number;
    }

    public static String scale(double number) {
      return "double " + number;
    }

    public static String side(Right a) {
      return "Right";
    }

    public static String side(Left a) {
      return "Left";
    }

    public static String pair(String a, Object b) {
      return "String,Object";
    }

    public static String pair(Object a, String b) {
      return "Object,String";
    }

    public static String rank(Probe a, ProbeBase b) {
      return "Probe,ProbeBase";
    }

    public static String rank(ProbeBase a, Object b) {
      return "ProbeBase,Object";
    }

    public static String rank(Object a, Object b) {
      return "Object,Object";
    }
  }
}
